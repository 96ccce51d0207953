#!/usr/bin/env bash
# Words window response times with Sound off: a key press in the answer box
# until the letter is painted, and Check with the right answer until the next
# word is painted. Target: under one frame (16 ms).
# Runs in a copy of the program folder under its own Xvfb + openbox unless
# DISPLAY is already set. Usage: bench/activity_latency.sh [runs]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
runs="${1:-3}"
bench="$(bench_tool activity_bench)"
bench_program pictures

for ((i = 0; i < runs; i++)); do "$bench" >>"$work/out"; done
summary() {
  awk -v m="$1" '$1 == m {n += $2; med += $3; if ($4 > p95) p95 = $4; if ($5 > max) max = $5; runs++}
    END {printf "%-6s %5d samples  median %6.2f ms  worst p95 %6.2f ms  max %6.2f ms  (target < 16 ms) %s\n",
         m, n, med / runs, p95, max, (p95 < 16 ? "PASS" : "FAIL")}' "$work/out"
}
echo "$runs runs"
summary key
summary check
