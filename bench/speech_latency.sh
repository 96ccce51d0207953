#!/usr/bin/env bash
# Start delay of a list word without a recording (spoken by the synthesiser)
# against the same word recorded, both played the way the activities play a
# word (play_word on the wave player).
#
# As in sound_latency.sh, each play is recorded from the null sink's monitor
# with parecord; the delay is the time of the first non-silent 5 ms block
# minus the logged time of the call. The recording is the synthesiser's own
# word saved as a wave file, so both runs sound the same.
# Usage: bench/speech_latency.sh [runs] [word]   (after a build)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
bench="$(bench_tool sound_bench)"
runs="${1:-7}"
word="${2:-garden}"
bench_monitor

mkdir -p "$work/recorded/Wave Files" "$work/unrecorded/Wave Files"
"$bench" make-word "$work/recorded/Wave Files/WORD.WAV" "$word"

for i in $(seq 1 "$runs"); do
  record "$work/recorded$i" "$bench" word "$work/recorded" "$word" WORD.WAV
  record "$work/spoken$i" "$bench" word "$work/unrecorded" "$word" WORD.WAV
done

PYTHONPATH="$here/bench" python3 - "$work" "$runs" "$word" <<'PY'
import sys
from monitor_recording import delays, first_sound
work, runs, word = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def stats(name):
    return delays(name, runs, lambda run: first_sound(work, run)[0])

def handed(name):
    d = []
    for i in range(1, runs + 1):
        t = {l.split()[0]: int(l.split()[1]) for l in open(f"{work}/{name}{i}.log") if len(l.split()) == 2}
        if "start" in t and "handed" in t: d.append((t["handed"] - t["start"]) / 1000)
    return sorted(d)

rec, spk = stats("recorded"), stats("spoken")
fmt = lambda v: " ".join("%.1f" % x for x in v)
med = lambda v: v[len(v) // 2] if v else float("nan")
print("call to first sound on the monitor (ms), word \"%s\"" % word)
print("  recorded word:    median %.1f  [%s]" % (med(rec), fmt(rec)))
print("  synthesized word: median %.1f  [%s]" % (med(spk), fmt(spk)))
print("time inside the call (open or synthesise, hand over), ms")
print("  recorded word:    median %.2f  [%s]" % (med(handed("recorded")), fmt(handed("recorded"))))
print("  synthesized word: median %.2f  [%s]" % (med(handed("spoken")), fmt(handed("spoken"))))
print("  synthesized minus recorded: %.1f ms (target: synthesized audible within 60 ms)" % (med(spk) - med(rec)))
PY
