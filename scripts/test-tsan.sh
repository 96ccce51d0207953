#!/usr/bin/env bash
# Builds the targets named in TALLAMOR_TARGETS (by default the audio module
# and the sound lifecycle test) with ThreadSanitizer (the "tsan" preset, in
# build-tsan/) and runs the tests asked for under the private X display and
# audio server, like scripts/test.sh. Extra arguments go to ctest, for
# example: scripts/test-tsan.sh -R tst_sound_lifecycle
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TALLAMOR_TARGETS="${TALLAMOR_TARGETS:-tallamor_audio tst_sound_lifecycle}"
TALLAMOR_PRESET=tsan exec bash "$here/scripts/test.sh" "$@"
