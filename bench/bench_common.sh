# Sourced by the benchmark scripts, after `set -euo pipefail`: the set-up
# they share. Sourcing it sets `here` (the checkout) and `work` (a fresh
# folder, removed at the end with everything the script started through the
# private session).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/private_session.sh"

# bench_tool NAME: the path of a benchmark program of the build; stops the
# script when it has not been built.
bench_tool() {
  local tool="$here/build/bench/$1"
  [ -x "$tool" ] || { echo "build first: cmake --build build" >&2; exit 1; }
  echo "$tool"
}

work="$(mktemp -d "${TMPDIR:-/tmp}/tallamor-bench.XXXXXX")"
# Processes the script started in the background; they end before the
# private session does.
bench_pids=()
bench_end() {
  for p in "${bench_pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  stop_private_session
  rm -rf "$work"
}
trap bench_end EXIT

# bench_program pictures|all: a copy of the program folder in $work/program
# (only its pictures, or all of it), made the current folder, under a private
# display unless DISPLAY is already set; with "all", also under a private
# audio server when the display is private and no server answers.
bench_program() {
  mkdir -p "$work/program"
  if [ -z "${DISPLAY:-}" ]; then
    start_private_display
    if [ "$1" = all ]; then pactl info >/dev/null 2>&1 || start_private_audio "$work"; fi
  fi
  if [ "$1" = all ]; then cp -r "$here/build/program/." "$work/program/"; else cp "$here"/build/program/*.svg "$work/program/"; fi
  cd "$work/program"
}

# bench_monitor: a private audio server unless one already answers; sets
# `sink` to the default sink, and keeps a silent low-latency stream playing,
# which keeps the sink rendering in small blocks as a real output does, so
# that its monitor follows the clock.
bench_monitor() {
  pactl info >/dev/null 2>&1 || start_private_audio "$work"
  sink="$(pactl get-default-sink)"
  pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 /dev/zero &
  bench_pids+=($!)
  sleep 0.5
}

now_us() { date +%s%6N; }

# record OUT COMMAND...: records the sink's monitor around the command into
# OUT.raw (16-bit mono at 44.1 kHz), the command's output into OUT.log and
# the moment the recording stopped (microseconds) into OUT.stop.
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
