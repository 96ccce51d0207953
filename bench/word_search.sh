#!/usr/bin/env bash
# Word Search timings. The generator: 10,000 seeded whole builds (every retry
# and growth of the grid included) per list and level, with mean, p99 and
# worst processor time of the building thread (the wall-clock worst, which a
# loaded machine inflates, is shown beside it); target: the worst whole build
# under 100 ms. The window: New
# until the 17 x 17 grid is repainted; target: under 100 ms.
# Runs in a copy of the program folder under its own Xvfb + openbox unless
# DISPLAY is already set. Usage: bench/word_search.sh [builds per list and level]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
builds="${1:-10000}"
bench="$(bench_tool word_search_bench)"
bench_program pictures

"$bench" all "$builds" >"$work/out"
echo "grid builds per list and level: $builds (times in ms)"
awk '$1 == "grid" {printf "  %-13s level %d  mean %8.4f  p99 %8.4f  worst %8.4f  (wall %8.3f)  failed %5d  most attempts %4d  %s\n",
       $2, $3, $5, $6, $7, $10, $8, $9, ($7 < 100 ? "PASS" : "FAIL"); if ($7 > worst) worst = $7}
     END {printf "worst whole build %.3f ms (target < 100 ms) %s\n", worst, (worst < 100 ? "PASS" : "FAIL")}' "$work/out"
awk '$1 == "new" {printf "New to repainted 17 x 17 grid: %d rounds  median %.3f ms  p95 %.3f ms  max %.3f ms (target < 100 ms) %s\n",
       $2, $3, $4, $5, ($5 < 100 ? "PASS" : "FAIL")}' "$work/out"
