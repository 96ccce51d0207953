#!/usr/bin/env bash
# Word Scramble's flying tiles with Sound off, at the fastest speed (10 ms a
# step) and at the design speed (50 ms): the distance flown a second in whole
# steps, the program's processor use (getrusage, percent of one core), paints
# and gliding moves a second and the clock after the run; then a tile click
# until the tile is gone from the screen.
# Targets: at 10 ms at least 95 steps/s, at 50 ms at least 19 steps/s; at
# every speed at most 10 % of a core (the tiles glide at the display's frame
# rate whatever the speed, so every speed paints as often as the fastest);
# the clock shows 939 or 940 after 60 s; a click under one frame (16 ms).
# Runs in a copy of the program folder under its own Xvfb + openbox unless
# DISPLAY is already set. Usage: bench/scramble_speed.sh [seconds] [word]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
seconds="${1:-60}"
word="${2:-understanding}"
bench="$(bench_tool scramble_bench)"
bench_program pictures

"$bench" "$seconds" 10 50 -- "$word" | tee "$work/out"
awk -v secs="$seconds" '
  $1 == "speed" {
    limit = 10
    ok = ($6 <= limit) && ($4 >= 0.95 * 1000 / $2)
    clock_ok = (secs != 60) || ($10 == 939 || $10 == 940)
    printf "%4d ms: %6.1f steps/s in %5.1f moves/s, %5.2f %% CPU (limit %d %%), clock %d  %s\n", $2, $4, $12, $6,
      limit, $10, (ok && clock_ok ? "PASS" : "FAIL")
  }
  $1 == "click" { printf "click: median %.2f ms, p95 %.2f ms, max %.2f ms (target < 16 ms) %s\n", $3, $4, $5,
    ($4 < 16 ? "PASS" : "FAIL") }' "$work/out"
