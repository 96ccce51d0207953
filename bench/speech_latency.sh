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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$here/build/bench/sound_bench"
runs="${1:-7}"
word="${2:-garden}"
[ -x "$bench" ] || { echo "build first: cmake --build build" >&2; exit 1; }

work="$(mktemp -d /tmp/tallamor-bench.XXXXXX)"
source "$here/scripts/private_session.sh"
cleanup() {
  for p in "${pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  stop_private_session
  rm -rf "$work"
}
pids=()
trap cleanup EXIT

pactl info >/dev/null 2>&1 || start_private_audio "$work"
sink="$(pactl get-default-sink)"
pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 /dev/zero &
pids+=($!)
sleep 0.5

mkdir -p "$work/recorded/Wave Files" "$work/unrecorded/Wave Files"
"$bench" make-word "$work/recorded/Wave Files/WORD.WAV" "$word"

now_us() { date +%s%6N; }
record() {
  local out="$1"; shift
  parecord --raw --format=s16le --rate=44100 --channels=1 --latency-msec=5 -d "$sink.monitor" "$out.raw" &
  local rec=$!
  sleep 0.6
  "$@" >"$out.log"
  sleep 0.4
  kill -INT "$rec"
  local stopped; stopped="$(now_us)"
  wait "$rec" || true
  echo "$stopped" >"$out.stop"
}

for i in $(seq 1 "$runs"); do
  record "$work/recorded$i" "$bench" word "$work/recorded" "$word" WORD.WAV
  record "$work/spoken$i" "$bench" word "$work/unrecorded" "$word" WORD.WAV
done

python3 - "$work" "$runs" "$word" <<'PY'
import struct, sys
work, runs, word = sys.argv[1], int(sys.argv[2]), sys.argv[3]
RATE, BLOCK = 44100, 44100 // 200  # 5 ms blocks

def delay(name):
    data = open(f"{work}/{name}.raw", "rb").read()
    s = struct.unpack("<%dh" % (len(data) // 2), data)
    stop = int(open(f"{work}/{name}.stop").read())
    start = int(next(l.split()[1] for l in open(f"{work}/{name}.log") if l.startswith("start")))
    rec0 = stop - len(s) * 1_000_000 // RATE
    loud = [b for b in range(len(s) // BLOCK) if max(abs(x) for x in s[b * BLOCK:(b + 1) * BLOCK]) > 300]
    return None if not loud else (rec0 + loud[0] * BLOCK * 1_000_000 // RATE - start) / 1000

def stats(name):
    d = [delay(f"{name}{i}") for i in range(1, runs + 1)]
    missing = [i + 1 for i, v in enumerate(d) if v is None]
    if missing: print("  %s: no sound found in run %s" % (name, ", ".join(map(str, missing))))
    return sorted(v for v in d if v is not None)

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
