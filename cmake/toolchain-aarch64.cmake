# Cross-compiling for 64-bit ARM Linux (aarch64: a Raspberry Pi 5, an ARM laptop) on an x86-64
# Debian or Ubuntu with the arm64 multiarch packages (scripts/build-arm64.sh installs them):
#   cmake -S . -B build-arm64 --toolchain cmake/toolchain-aarch64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The arm64 libraries and their CMake and pkg-config files are Debian's multiarch ones.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# GCC fuses a * b + c into one rounding on aarch64 unless told not to (x86-64 has no fused
# form without -mfma). The oversampler's kernels and JUCE's own must agree to the bit, and
# the renderer's output with the x86-64 build's: fused operations only where written out.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# Programs the build makes and then runs (the LV2 turtle writer, the icon drawer) and the
# tests run under user-mode emulation, through a wrapper that keeps them off any X display and
# ends what qemu leaves behind (aarch64-emulator.sh says why).
find_program(GRAVELO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/aarch64-emulator.sh")

# JUCE's CMake package is the build machine's: its juceaide must run here, and the module
# sources are the same for every processor (find_package would look only under the arm64
# folders otherwise).
if(NOT JUCE_DIR)
    set(JUCE_DIR "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-7.0.5")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
