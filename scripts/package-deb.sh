#!/usr/bin/env bash
# Builds the Debian package (gravelo_<version>_<arch>.deb) into build/package/, packing what
# `cmake --install` lays out from the existing build folder; JUCE is not built again.
#   sudo apt install ./build/package/gravelo_*.deb      sudo apt remove gravelo
# BUILD_DIR overrides the build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

# CPack reads shared-library dependencies with dpkg-shlibdeps and finds binaries with file.
source "$root/scripts/lib/build-installables.sh"
build_installables dpkg-dev file
rm -f "$build"/package/gravelo_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/package" >/dev/null
ls "$build"/package/gravelo_*.deb
