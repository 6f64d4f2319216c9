# The Debian package: CPack packs what `cmake --install` lays out (packaging/), from the
# existing build folder, under /usr. Made by scripts/package-deb.sh (cpack -G DEB).
set(GRAVELO_DEB_MAINTAINER "Drovane <support@drovane.com>" CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gravelo)
set(CPACK_PACKAGE_VENDOR Drovane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bass-guitar preamp pedal (standalone, LV2 and VST3)")
# Lines of at most 80 columns, as Debian's tools expect; CPack indents them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Gravelo is a bass-guitar preamp in the form of a stomp-box pedal: an\n"
    "input trim, a one-knob compressor, an amp channel with drive, bass, treble\n"
    "and presence, a switchable grind distortion in parallel, a scoop mid cut,\n"
    "an output trim and a cabinet high cut, with a chromatic tuner, level\n"
    "meters and six factory presets.\n"
    "\n"
    "This package holds the standalone application (gravelo), the LV2 and\n"
    "VST3 plug-ins, and gravelo-render, which re-amps recorded DI tracks from\n"
    "the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack names the build machine's architecture (dpkg --print-architecture); a cross build's
# package is for the processor it was built for (scripts/build-arm64.sh).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRAVELO_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://drovane.com)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# JUCE opens the X11 libraries at run time (dlopen), so dpkg-shlibdeps cannot see them;
# JACK is opened the same way and is optional (ALSA works without it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxrandr2, libxinerama1, libxcursor1, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)

include(CPack)
