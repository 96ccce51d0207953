#!/usr/bin/env bash
# Start-up benchmark: Tallamor against a minimal Qt Widgets program (an empty
# window, linked with Qt Widgets only), in alternating runs.
#   first window: from outside, the time from starting the process until its
#                 first window is mapped on the display (map_watch), and the
#                 processor time the process had used by then; the two
#                 programs start back to back, and the ratio reported is the
#                 median of the pairs' ratios
#   first paint:  the time from launch until a window of the process first
#                 paints (Tallamor's main window or splash)
#   laid out:     the time from the end of the 1.4 s splash wait until the main
#                 window is laid out (and, more strictly, the time from launch
#                 until then, less the 1.4 s)
#   peak memory:  Tallamor's peak resident memory
# Runs in a copy of the program folder under its own Xvfb + openbox and audio
# server unless DISPLAY is already set. Usage: bench/startup.sh [runs]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
runs="${1:-7}"
bench="$(bench_tool startup_bench)"
minimal="$(bench_tool minimal_window)"
watch="$(bench_tool map_watch)"
bench_program all

now_ms() { date +%s%3N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# One start of each program, back to back, in the order given; appends the
# pair's figures and the pair's ratios (Tallamor over minimal).
watch_pair() {
  local name out mapped_m mapped_t cpu_m cpu_t
  for name in "$@"; do
    if [ "$name" = minimal ]; then out=$("$watch" "$minimal"); else out=$("$watch" ./tallamor); fi
    echo "$out" | awk '/mapped/ {print $2}' >>"$work/mapped_$name"
    echo "$out" | awk '/cpu/ {print $2}' >>"$work/cpu_$name"
  done
  mapped_m=$(tail -n 1 "$work/mapped_minimal"); mapped_t=$(tail -n 1 "$work/mapped_tallamor")
  cpu_m=$(tail -n 1 "$work/cpu_minimal"); cpu_t=$(tail -n 1 "$work/cpu_tallamor")
  echo "$mapped_t / $mapped_m" | bc -l >>"$work/mapped_ratio"
  echo "$cpu_t / $cpu_m" | bc -l >>"$work/cpu_ratio"
}

for ((i = 0; i < runs; i++)); do
  # The machine's speed drifts over a run; the ratio of each back-to-back
  # pair cancels the drift, and alternating the order cancels the order.
  if ((i % 2 == 0)); then watch_pair minimal tallamor; else watch_pair tallamor minimal; fi
done
# The whole start-up runs after all the pairs, so that what a whole start
# leaves going for a moment (the audio server closing its stream) does not
# fall on a pair.
for ((i = 0; i < runs; i++)); do
  t0=$(now_ms); out=$("$minimal" paint); echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/paint_minimal"
  t0=$(now_ms); out=$("$bench" tallamor)
  echo "$out" | awk -v t0="$t0" '/first_paint/ {print $2 - t0}' >>"$work/paint_tallamor"
  echo "$out" | awk -v t0="$t0" '/laid_out/ {print $2 - t0 - 1400}' >>"$work/layout_from_launch"
  echo "$out" | awk '/splash_closed/ {c = $2} /laid_out/ {print $2 - c}' >>"$work/layout"
  echo "$out" | awk '/peak_kb/ {print $2}' >>"$work/peak"
done

for name in mapped_minimal mapped_tallamor mapped_ratio cpu_minimal cpu_tallamor cpu_ratio paint_minimal paint_tallamor layout layout_from_launch peak; do
  declare "$name=$(median <"$work/$name")"
done
echo "median of $runs alternating runs"
printf 'first window mapped (from outside): minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f (target <= 1.30)\n' \
  "$mapped_minimal" "$mapped_tallamor" "$mapped_ratio"
printf '  processor time until then:        minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f\n' \
  "$cpu_minimal" "$cpu_tallamor" "$cpu_ratio"
printf '  (a ratio is the median of the %d back-to-back pairs'"'"' ratios; the ratio of the\n' "$runs"
printf '   two medians would be: mapped %.2f, processor %.2f)\n' \
  "$(echo "$mapped_tallamor / $mapped_minimal" | bc -l)" "$(echo "$cpu_tallamor / $cpu_minimal" | bc -l)"
printf 'first paint (from launch):          minimal %5.0f ms, Tallamor %5.0f ms, ratio %.2f\n' \
  "$paint_minimal" "$paint_tallamor" "$(echo "$paint_tallamor / $paint_minimal" | bc -l)"
printf 'Tallamor, laid out after splash:   %6.0f ms  (target <= 200 ms after the 1.4 s wait;\n' "$layout"
printf '                                   %6.0f ms   from launch, less the 1.4 s)\n' "$layout_from_launch"
printf 'Tallamor, peak memory:             %6.1f MB  (target < 60 MB)\n' "$(echo "$peak / 1024" | bc -l)"
