#!/usr/bin/env bash
# Installs what Tallamor needs on Debian 12, then configures and builds it.
# Safe to run again: packages already present are not touched and the build is incremental.
# An argument names a configure preset of CMakePresets.json instead of the
# normal build in build/: "asan" (sanitizer build in build-asan/) or "fuzz"
# (the libFuzzer harnesses, built with clang in build-fuzz/) or "tsan"
# (ThreadSanitizer build in build-tsan/).
# TALLAMOR_TARGETS (build targets separated by blanks) builds only those
# instead of everything: the sanitizer builds are large.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl-dev
  gstreamer1.0-plugins-good
  libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
  espeak-ng libespeak-ng-dev sox
  fonts-liberation2 libfontconfig-dev libx11-dev
  xvfb xauth openbox xdotool x11-utils
  pulseaudio pulseaudio-utils libpulse-dev
  poppler-utils bc
  ccache
  dpkg-dev desktop-file-utils appstream
)
# The sanitizer runtimes come with gcc; the fuzzers need clang and its runtimes.
[ "$preset" = fuzz ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The machine may bring its own Node.js; take Debian's only when there is none.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache keeps rebuilds (and builds of other checkouts of this tree) short.
# Paths are hashed relative to the checkout, so other checkouts share objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
export CCACHE_NOHASHDIR=1
if [ "$preset" = default ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$here/build" ${TALLAMOR_TARGETS:+--target $TALLAMOR_TARGETS}
else
  if [ "$preset" = asan ]; then
    # The build runs tools linked with the sanitizers (the data generator):
    # they answer to the same options as the tests.
    export ASAN_OPTIONS="detect_leaks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp"
  fi
  (cd "$here" && cmake --preset "$preset" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null)
  (cd "$here" && cmake --build --preset "$preset" ${TALLAMOR_TARGETS:+--target $TALLAMOR_TARGETS})
fi
