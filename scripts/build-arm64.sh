#!/usr/bin/env bash
# Cross-compiles Gravelo for 64-bit ARM Linux (aarch64) on an x86-64 Debian or Ubuntu machine,
# a Release build in build-arm64/ (cmake/toolchain-aarch64.cmake), running what the build and
# the tests must run under qemu-aarch64. Installs the missing packages first (root or sudo).
#
#   scripts/build-arm64.sh               the standalone, the LV2 and VST3 bundles, gravelo-render,
#                                        the DSP tests and build-arm64/package/gravelo_<v>_arm64.deb
#   scripts/build-arm64.sh --tests-only  only the DSP tests and gravelo-render, then runs both under
#                                        emulation (tests/arm64/run.sh): the CI stage
#
# BUILD_DIR overrides the build folder, JOBS the parallel jobs (default: every core),
# X86_RENDER the x86-64 renderer the emulated one is compared with (build/tools/render/...),
# HOST_BUILD the build folder of this machine's own that supplies the LV2 turtle files and the
# icon drawer to the full build (default build/, built there as far as needed).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-arm64}"
jobs="${JOBS:-$(nproc)}"
mode=full
case "${1:-}" in
    "") ;;
    --tests-only) mode=tests ;;
    *) echo "usage: $0 [--tests-only]" >&2; exit 2 ;;
esac

# Seconds each phase took, printed at the end (the figures CI planning needs).
timings=()
phase_start=0
begin() { phase_start=$SECONDS; echo "== $1" >&2; }
end() { timings+=("$1: $((SECONDS - phase_start)) s"); }
report() { [ ${#timings[@]} -eq 0 ] || { echo "Times:"; printf '  %s\n' "${timings[@]}"; } >&2; }
trap report EXIT

#===================================================================================================
# Packages: the cross compiler and qemu for this machine, the libraries the build links as arm64.
begin "packages"
host_packages=(cmake ninja-build pkg-config juce-modules-source g++-aarch64-linux-gnu qemu-user
               python3 dpkg-dev file lilv-utils)
arm64_packages=(libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libflac-dev
                libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev
                libgl-dev libpng-dev libjpeg-dev libgtest-dev)
"$root/scripts/deps.sh" --only "${host_packages[@]}" "${arm64_packages[@]/%/:arm64}"
end "installing the packages"

#===================================================================================================
# The whole pedal's LV2 turtle files and icons are the same on every processor: they come from
# this machine's own build (HOST_BUILD, default build/), made here first where missing, so that
# nothing but the tests runs under emulation (cmake/GraveloHostTools.cmake).
host_options=()
if [ "$mode" = full ]; then
    begin "host tools"
    host="${HOST_BUILD:-$root/build}"
    "$root/scripts/deps.sh"
    [ -f "$host/CMakeCache.txt" ] || "$root/scripts/configure.sh" "$host" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$host" --target Gravelo_LV2 gravelo-icon -j"$jobs"
    host_options=(-DGRAVELO_HOST_BUILD="$host")
    end "building the LV2 turtle files and the icon drawer for this machine"
fi

begin "configure"
if [ ! -f "$build/CMakeCache.txt" ]; then
    # The benchmarks need Google Benchmark for arm64 and say nothing an emulator could measure.
    CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}" cmake -S "$root" -B "$build" \
        --toolchain "$root/cmake/toolchain-aarch64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DGRAVELO_WERROR=ON -DGRAVELO_BUILD_BENCHMARKS=OFF >/dev/null
fi
if [ ${#host_options[@]} -gt 0 ]; then
    cmake "${host_options[@]}" "$build" >/dev/null
fi
end "configuring"

if [ "$mode" = tests ]; then
    begin "build (DSP tests, renderer)"
    cmake --build "$build" --target gravelo_dsp_tests gravelo-render -j"$jobs"
    end "cross-building gravelo_dsp_tests and gravelo-render"

    begin "emulated tests"
    BUILD_DIR="$build" "$root/tests/arm64/run.sh"
    end "running the DSP tests and the renderer comparison under qemu"
else
    begin "build (everything installed, DSP tests)"
    cmake --build "$build" --target gravelo_installables gravelo_dsp_tests -j"$jobs"
    end "cross-building the installables and the DSP tests"

    begin "package"
    # The architecture comes from cmake/GraveloPackage.cmake; dpkg-shlibdeps finds the arm64
    # libraries' packages by itself.
    rm -f "$build"/package/gravelo_*.deb
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/package" >/dev/null
    end "packaging"

    # What a host or apt on an arm64 machine would check first: every binary is aarch64 code in
    # its place, the LV2 description reads, and the package says arm64.
    begin "check"
    artefacts="$build/Source/plugin/Gravelo_artefacts/Release"
    deb="$(ls "$build"/package/gravelo_*_arm64.deb)"
    for f in "$artefacts/Standalone/Gravelo" "$artefacts/LV2/Gravelo.lv2/libGravelo.so" \
             "$artefacts/VST3/Gravelo.vst3/Contents/aarch64-linux/Gravelo.so" "$build/tools/render/gravelo-render"; do
        file -b "$f" | grep -q "ARM aarch64" || { echo "not an aarch64 binary: $f" >&2; exit 1; }
    done
    LV2_PATH="$artefacts/LV2" lv2info "$(sed -n 's/^set(GRAVELO_LV2_URI "\(.*\)")$/\1/p' "$root/cmake/GraveloTargets.cmake")" >/dev/null
    [ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ]
    end "checking the artefacts"

    echo "Built for aarch64:"
    printf '  %s\n' "$artefacts/Standalone/Gravelo" "$artefacts/LV2/Gravelo.lv2" "$artefacts/VST3/Gravelo.vst3" \
        "$build/tools/render/gravelo-render" "$build/tests/gravelo_dsp_tests" "$deb"
fi
