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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$here/build/bench/sound_bench"
runs="${1:-5}"
plays="${2:-50}"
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

# A private audio server with a null sink, unless one already answers.
pactl info >/dev/null 2>&1 || start_private_audio "$work"
sink="$(pactl get-default-sink)"

pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 /dev/zero &
pids+=($!)
sleep 0.5

"$bench" make "$work/a.wav" 500 440
"$bench" make "$work/b.wav" 400 660
"$bench" make "$work/c.wav" 600 550
"$bench" make "$work/short.wav" 300 880

now_us() { date +%s%6N; }

# record OUT COMMAND...: records the monitor around the command; prints the
# command's logged start time and the recording's start time.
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

paplay_run() { now_us | sed 's/^/start /'; paplay "$1"; }

for i in $(seq 1 "$runs"); do
  record "$work/ours$i" "$bench" play "$work/a.wav"
  record "$work/paplay$i" paplay_run "$work/a.wav"
done
record "$work/series" "$bench" series "$work/a.wav" "$work/b.wav" "$work/c.wav"
record "$work/repeat" "$bench" repeat "$work/short.wav" "$plays" 700

python3 - "$work" "$runs" ${TALLAMOR_BENCH_VERBOSE:+--verbose} <<'PY'
import struct, sys
work, runs = sys.argv[1], int(sys.argv[2])
LATE_MS = 30
RATE, BLOCK = 44100, 44100 // 200  # 5 ms blocks

def analyse(name):
    data = open(f"{work}/{name}.raw", "rb").read()
    s = struct.unpack("<%dh" % (len(data) // 2), data)
    stop = int(open(f"{work}/{name}.stop").read())
    start = int(next(l.split()[1] for l in open(f"{work}/{name}.log") if l.startswith("start")))
    rec0 = stop - len(s) * 1_000_000 // RATE
    loud = [b for b in range(len(s) // BLOCK) if max(abs(x) for x in s[b * BLOCK:(b + 1) * BLOCK]) > 300]
    if not loud:
        return None, [], start, rec0
    first_us = rec0 + loud[0] * BLOCK * 1_000_000 // RATE
    if "--verbose" in sys.argv:
        handed = next((int(l.split()[1]) for l in open(f"{work}/{name}.log") if l.startswith("handed")), start)
        print("  %s: call took %.1f ms, sound after %.1f ms" % (name, (handed - start) / 1000, (first_us - start) / 1000))
    return (first_us - start) / 1000, loud, start, rec0

def stats(name):
    delays = [analyse(f"{name}{i}")[0] for i in range(1, runs + 1)]
    missing = [i + 1 for i, d in enumerate(delays) if d is None]
    if missing: print("  %s: no sound found in run %s" % (name, ", ".join(map(str, missing))))
    delays = [d for d in delays if d is not None]
    delays.sort()
    return delays

ours, pap = stats("ours"), stats("paplay")
fmt = lambda v: " ".join("%.1f" % d for d in v)
print("start delay, call to first sound on the monitor (ms)")
print("  wave player: median %.1f  [%s]" % (ours[len(ours) // 2], fmt(ours)))
print("  paplay:      median %.1f  [%s]" % (pap[len(pap) // 2], fmt(pap)))
_, loud, _, _ = analyse("series")
gaps = [(b - a - 1) * 5 for a, b in zip(loud, loud[1:]) if b - a > 1]
def repeated():
    data = open(f"{work}/repeat.raw", "rb").read()
    s = struct.unpack("<%dh" % (len(data) // 2), data)
    rec0 = int(open(f"{work}/repeat.stop").read()) - len(s) * 1_000_000 // RATE
    calls = [int(l.split()[1]) for l in open(f"{work}/repeat.log") if l.startswith("call")]
    loud = [rec0 + b * BLOCK * 1_000_000 // RATE for b in range(len(s) // BLOCK)
            if max(abs(x) for x in s[b * BLOCK:(b + 1) * BLOCK]) > 300]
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
