#!/usr/bin/env bash
# Builds the program and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset, in build-asan/) and runs every
# test under the private X display and audio server, like scripts/test.sh.
# Extra arguments go to ctest (for example -R settings).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TALLAMOR_PRESET=asan exec bash "$here/scripts/test.sh" "$@"
