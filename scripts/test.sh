#!/usr/bin/env bash
# Sets everything up, builds, and runs every test under a private X display
# (Xvfb with the openbox window manager) and a private PulseAudio server whose
# default sink is a null sink. Both are stopped again afterwards.
# Extra arguments go to ctest (for example -R settings).
# TALLAMOR_PRESET=asan runs the suite of the sanitizer build in build-asan/
# instead (scripts/test-asan.sh does so); TALLAMOR_PRESET=tsan that of the
# ThreadSanitizer build in build-tsan/ (scripts/test-tsan.sh).
# TALLAMOR_TARGETS builds only the targets named (see setup.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${TALLAMOR_PRESET:-default}"
build_dir="$here/build"
[ "$preset" = default ] || build_dir="$here/build-$preset"
bash "$here/scripts/setup.sh" "$preset"
source "$here/scripts/private_session.sh"

runtime="$(mktemp -d /tmp/tallamor-test.XXXXXX)"
export HOME="${HOME:-$runtime}"
cleanup() {
  stop_private_session
  rm -rf "$runtime"
}
trap cleanup EXIT

start_private_display
start_private_audio "$runtime"
sleep 0.3

# A test function still running after two minutes is taken as hung: Qt Test
# then prints the stack of every thread and ends the test, which says more
# than ctest's own time-out (300 s for a whole test) would.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-120000}"

cd "$build_dir"
ctest --output-on-failure --timeout 300 "$@"
