#!/usr/bin/env bash
# Sets everything up, builds, and starts Tallamor from its program folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
cd "$here/build/program"
exec ./tallamor "$@"
