#!/usr/bin/env bash
# Start delay and series gaps of the wave player, side by side with paplay.
#
# Each play is recorded from the null sink's monitor with parecord. The time
# of the recording's first sample is taken as the moment parecord was stopped
# minus the recording's length; the delay of a player is the time of the first
# non-silent 5 ms block minus the logged time of the call (for paplay, the
# moment it was started). A silent low-latency stream keeps the null sink
# rendering in small blocks, as a real output does, so that the monitor
# follows the clock. Besides the first play of a fresh process (against
# paplay), one process plays a short tone 50 times in a row, as a child presses
# the Word button again and again; the median and the worst of those delays are
# reported, with the plays that were late (over 30 ms) or not heard.
# Each process opens the output once before its first play, as the program
# does while its splash is up (TALLAMOR_BENCH_COLD=1 leaves that out).
# Usage: bench/sound_latency.sh [runs] [plays]   (after a build)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
bench="$(bench_tool sound_bench)"
runs="${1:-5}"
plays="${2:-50}"
bench_monitor

"$bench" make "$work/a.wav" 500 440
"$bench" make "$work/b.wav" 400 660
"$bench" make "$work/c.wav" 600 550
"$bench" make "$work/short.wav" 300 880

paplay_run() { now_us | sed 's/^/start /'; paplay "$1"; }

for i in $(seq 1 "$runs"); do
  record "$work/ours$i" "$bench" play "$work/a.wav"
  record "$work/paplay$i" paplay_run "$work/a.wav"
done
record "$work/series" "$bench" series "$work/a.wav" "$work/b.wav" "$work/c.wav"
record "$work/repeat" "$bench" repeat "$work/short.wav" "$plays" 700

PYTHONPATH="$here/bench" python3 - "$work" "$runs" ${TALLAMOR_BENCH_VERBOSE:+--verbose} <<'PY'
import sys
from monitor_recording import block_time, delays, first_sound, logged, loud_blocks, recording_start, samples
work, runs = sys.argv[1], int(sys.argv[2])
LATE_MS = 30

def analyse(name):
    delay, loud, start, rec0 = first_sound(work, name)
    if delay is not None and "--verbose" in sys.argv:
        handed = logged(work, name, "handed", start)
        print("  %s: call took %.1f ms, sound after %.1f ms" % (name, (handed - start) / 1000, delay))
    return delay, loud, start, rec0

def stats(name):
    return delays(name, runs, lambda run: analyse(run)[0])

ours, pap = stats("ours"), stats("paplay")
fmt = lambda v: " ".join("%.1f" % d for d in v)
print("start delay, call to first sound on the monitor (ms)")
print("  wave player: median %.1f  [%s]" % (ours[len(ours) // 2], fmt(ours)))
print("  paplay:      median %.1f  [%s]" % (pap[len(pap) // 2], fmt(pap)))
_, loud, _, _ = analyse("series")
gaps = [(b - a - 1) * 5 for a, b in zip(loud, loud[1:]) if b - a > 1]
def repeated():
    s = samples(work, "repeat")
    rec0 = recording_start(work, "repeat", s)
    calls = [int(l.split()[1]) for l in open(f"{work}/repeat.log") if l.startswith("call")]
    loud = [block_time(rec0, b) for b in loud_blocks(s)]
    delays = []
    for i, call in enumerate(calls):
        end = calls[i + 1] if i + 1 < len(calls) else call + 2_000_000
        onset = next((t for t in loud if call - 10_000 <= t < end), None)
        delays.append(None if onset is None else (onset - call) / 1000)
    return delays

rep = repeated()
heard = sorted(d for d in rep if d is not None)
silent = [i + 1 for i, d in enumerate(rep) if d is None]
late = [(i + 1, d) for i, d in enumerate(rep) if d is not None and d > LATE_MS]
print("%d plays in a row in one process, a call every 700 ms (ms)" % len(rep))
if heard:
    print("  median %.1f, worst %.1f" % (heard[len(heard) // 2], heard[-1]))
print("  late (over %d ms): %s" % (LATE_MS, ", ".join("play %d %.0f ms" % x for x in late) or "none"))
print("  not heard: %s" % (", ".join("play %d" % i for i in silent) or "none"))
print("series of three waves (500, 400, 600 ms): sounding %d ms from first to last block, largest gap %d ms"
      % ((loud[-1] - loud[0] + 1) * 5, max(gaps) if gaps else 0))
PY
