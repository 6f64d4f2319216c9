# A cross build makes two kinds of file by running programs of its own: the LV2 bundle's turtle
# files (JUCE's helper loads the plug-in and opens its editor) and the application icons. Under
# emulation those programs are slow at best (the pedal's artwork) and may never finish. Both
# files are the same on every processor, so with GRAVELO_HOST_BUILD, a build folder of the
# build machine's own that has built Gravelo_LV2 and gravelo-icon, they come from there and
# nothing runs emulated. Without it, they run under the emulator, within a time limit
# (cmake/aarch64-emulator.sh).
set(GRAVELO_HOST_BUILD "" CACHE PATH "Cross builds: a build folder of the build machine's own with Gravelo_LV2 and gravelo-icon built")

set(GRAVELO_ICON_PROGRAM gravelo-icon)
if(CMAKE_CROSSCOMPILING AND GRAVELO_HOST_BUILD)
    set(host_lv2 ${GRAVELO_HOST_BUILD}/Source/plugin/Gravelo_artefacts/Release/LV2/Gravelo.lv2)
    set(GRAVELO_ICON_PROGRAM ${GRAVELO_HOST_BUILD}/tools/icon/gravelo-icon)
    foreach(needed ${host_lv2}/dsp.ttl ${GRAVELO_ICON_PROGRAM})
        if(NOT EXISTS ${needed})
            message(FATAL_ERROR "GRAVELO_HOST_BUILD has no ${needed}: build Gravelo_LV2 and gravelo-icon there first")
        endif()
    endforeach()

    # Taking JUCE's place (it makes its helper only when no target of that name exists): the
    # build machine's turtle files, which name the same binary, copied into the bundle.
    configure_file(${CMAKE_CURRENT_LIST_DIR}/lv2-ttl-from-host.sh.in ${CMAKE_BINARY_DIR}/lv2-ttl-from-host.sh @ONLY)
    add_executable(juce_lv2_helper IMPORTED GLOBAL)
    set_target_properties(juce_lv2_helper PROPERTIES IMPORTED_LOCATION ${CMAKE_BINARY_DIR}/lv2-ttl-from-host.sh)
endif()
