#!/usr/bin/env bash
# Start-up benchmark: Tallamor against a minimal Qt Widgets program (an empty
# window, linked with Qt Widgets only), in alternating runs.
#   first window: from outside, the time from starting the process until its
#                 first window is mapped on the display (map_watch), and the
#                 processor time the process had used by then
#   first paint:  the time from launch until a window of the process first
#                 paints (Tallamor's main window or splash)
#   laid out:     the time from the end of the 1.4 s splash wait until the main
#                 window is laid out (and, more strictly, the time from launch
#                 until then, less the 1.4 s)
#   peak memory:  Tallamor's peak resident memory
# Runs in a copy of the program folder under its own Xvfb + openbox and audio
# server unless DISPLAY is already set. Usage: bench/startup.sh [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
bench="$here/build/bench/startup_bench"
minimal="$here/build/bench/minimal_window"
watch="$here/build/bench/map_watch"
for tool in "$bench" "$minimal" "$watch"; do
  [ -x "$tool" ] || { echo "build first: cmake --build build" >&2; exit 1; }
done

work="$(mktemp -d)"
source "$here/scripts/private_session.sh"
trap 'stop_private_session; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  start_private_display
  pactl info >/dev/null 2>&1 || start_private_audio "$work"
fi
cp -r "$here/build/program" "$work/program"
cd "$work/program"

now_ms() { date +%s%3N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

for ((i = 0; i < runs; i++)); do
  out=$("$watch" "$minimal")
  echo "$out" | awk '/mapped/ {print $2}' >>"$work/mapped_minimal"
  echo "$out" | awk '/cpu/ {print $2}' >>"$work/cpu_minimal"
  out=$("$watch" ./tallamor)
  echo "$out" | awk '/mapped/ {print $2}' >>"$work/mapped_tallamor"
  echo "$out" | awk '/cpu/ {print $2}' >>"$work/cpu_tallamor"
  t0=$(now_ms); out=$("$minimal" paint); echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/paint_minimal"
  t0=$(now_ms); out=$("$bench" tallamor)
  echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/paint_tallamor"
  echo "$out" | awk -v t0="$t0" '/laid_out/ {print $2 - t0 - 1400}' >>"$work/layout_from_launch"
  echo "$out" | awk '/splash_closed/ {c = $2} /laid_out/ {print $2 - c}' >>"$work/layout"
  echo "$out" | awk '/peak_kb/ {print $2}' >>"$work/peak"
done

for name in mapped_minimal mapped_tallamor cpu_minimal cpu_tallamor paint_minimal paint_tallamor layout layout_from_launch peak; do
  declare "$name=$(median <"$work/$name")"
done
echo "median of $runs alternating runs"
printf 'first window mapped (from outside): minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f (target <= 1.30)\n' \
  "$mapped_minimal" "$mapped_tallamor" "$(echo "$mapped_tallamor / $mapped_minimal" | bc -l)"
printf '  processor time until then:        minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f\n' \
  "$cpu_minimal" "$cpu_tallamor" "$(echo "$cpu_tallamor / $cpu_minimal" | bc -l)"
printf 'first paint (from launch):          minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f\n' \
  "$paint_minimal" "$paint_tallamor" "$(echo "$paint_tallamor / $paint_minimal" | bc -l)"
printf 'Tallamor, laid out after splash:   %6.0f ms  (target <= 200 ms after the 1.4 s wait;\n' "$layout"
printf '                                   %6.0f ms   from launch, less the 1.4 s)\n' "$layout_from_launch"
printf 'Tallamor, peak memory:             %6.1f MB  (target < 60 MB)\n' "$(echo "$peak / 1024" | bc -l)"
