# Sourced by the test command and the benchmarks: a private X display (Xvfb
# with the openbox window manager) and a private PulseAudio server whose
# default sink is a null sink. Started processes are added to the array
# `session_pids`; `stop_private_session` ends them.
session_pids=()
session_audio=0

# Starts Xvfb (screen size $1, default 1280x1024) and openbox; sets DISPLAY.
# Xvfb picks a free display number itself (-displayfd), so that sessions
# started at the same moment never share one.
start_private_display() {
  local size="${1:-1280x1024}" number_file disp=""
  number_file="$(mktemp /tmp/tallamor-display.XXXXXX)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  session_pids+=($!)
  for _ in $(seq 1 100); do
    disp="$(tr -dc '0-9' <"$number_file")"
    [ -n "$disp" ] && [ -e "/tmp/.X11-unix/X$disp" ] && break
    sleep 0.1
  done
  rm -f "$number_file"
  export DISPLAY=":$disp"
  openbox >/dev/null 2>&1 &
  session_pids+=($!)
  sleep 0.3
}

# Starts PulseAudio with a null sink "tallamor_null" as the default sink, in
# the runtime folder $1 (made private; it becomes XDG_RUNTIME_DIR).
start_private_audio() {
  session_audio=1
  export XDG_RUNTIME_DIR="$1"
  chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit=false -n \
    --load="module-native-protocol-unix" --load="module-null-sink sink_name=tallamor_null" \
    --load="module-always-sink" >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
  session_pids+=($!)
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink tallamor_null >/dev/null 2>&1 || true
  # A sound card takes what it plays as it plays it; a null sink that nobody
  # listens to takes it in blocks of up to two seconds, so that a new sound
  # would begin (and end) up to two seconds late. A steady listener at a
  # short latency makes the null sink keep time as a card does.
  pactl load-module module-null-sink sink_name=tallamor_listener >/dev/null 2>&1 || true
  pactl load-module module-loopback source=tallamor_null.monitor sink=tallamor_listener latency_msec=20 \
    source_dont_move=true sink_dont_move=true >/dev/null 2>&1 || true
  pactl set-default-sink tallamor_null >/dev/null 2>&1 || true
  # The block the sink began with, before the listener came, still runs out.
  local latency
  for _ in $(seq 1 40); do
    latency="$(pactl list sinks 2>/dev/null | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec.*/\1/p' | head -n 1)"
    [ -n "$latency" ] && [ "$latency" -lt 100000 ] && break
    sleep 0.1
  done
}

stop_private_session() {
  [ "$session_audio" = 1 ] && { pactl exit >/dev/null 2>&1 || true; }
  for p in "${session_pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  wait >/dev/null 2>&1 || true
}
