#!/usr/bin/env bash
# Sets everything up, builds, and runs every test under a private X display
# (Xvfb with the openbox window manager) and a private PulseAudio server whose
# default sink is a null sink. Both are stopped again afterwards.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"

runtime="$(mktemp -d /tmp/tallamor-test.XXXXXX)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export HOME="${HOME:-$runtime}"
pids=()
cleanup() {
  pactl exit >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  wait >/dev/null 2>&1 || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# A free display number.
disp=90
while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$disp"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
openbox >"$runtime/openbox.log" 2>&1 &
pids+=($!)

# PulseAudio as the current user (root in CI) with a null sink as default.
pulseaudio --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit=false \
  -n --load="module-native-protocol-unix" --load="module-null-sink sink_name=tallamor_null" \
  --load="module-always-sink" >"$runtime/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink tallamor_null >/dev/null 2>&1 || true
sleep 0.3

cd "$here/build"
ctest --output-on-failure --timeout 300 "$@"
