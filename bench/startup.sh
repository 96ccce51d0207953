#!/usr/bin/env bash
# Start-up benchmark: a minimal Qt Widgets program against Tallamor.
#   first window: time to the first painted window (Tallamor's splash)
#   laid out:     time until the main window is laid out, less the 1.4 s splash wait
#   peak memory:  Tallamor's peak resident memory
# Runs in a copy of the program folder under its own Xvfb + openbox unless
# DISPLAY is already set. Usage: bench/startup.sh [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
bench="$here/build/bench/startup_bench"
[ -x "$bench" ] || { echo "build first: cmake --build build" >&2; exit 1; }

work="$(mktemp -d)"
source "$here/scripts/private_session.sh"
trap 'stop_private_session; rm -rf "$work"' EXIT
[ -n "${DISPLAY:-}" ] || start_private_display
cp -r "$here/build/program" "$work/program"
cd "$work/program"

now_ms() { date +%s%3N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

for ((i = 0; i < runs; i++)); do
  t0=$(now_ms); out=$("$bench" minimal); echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/minimal"
  t0=$(now_ms); out=$("$bench" tallamor)
  echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/splash"
  echo "$out" | awk -v t0="$t0" '/laid_out/ {print $2 - t0 - 1400}' >>"$work/layout"
  echo "$out" | awk '/peak_kb/ {print $2}' >>"$work/peak"
done

minimal=$(median <"$work/minimal"); splash=$(median <"$work/splash")
layout=$(median <"$work/layout"); peak=$(median <"$work/peak")
echo "median of $runs runs"
printf 'minimal Qt program, first paint:   %6.0f ms\n' "$minimal"
printf 'Tallamor, first painted window:    %6.0f ms  (ratio %.2f, target <= 1.30)\n' "$splash" \
  "$(echo "$splash / $minimal" | bc -l)"
printf 'Tallamor, laid out after splash:   %6.0f ms  (target <= 200 ms after the 1.4 s wait)\n' "$layout"
printf 'Tallamor, peak memory:             %6.1f MB  (target < 60 MB)\n' "$(echo "$peak / 1024" | bc -l)"
