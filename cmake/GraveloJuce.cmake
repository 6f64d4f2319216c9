# JUCE's module code, compiled once for every program of the project, in two layers:
#   gravelo_juce_dsp  juce_core, juce_audio_basics, juce_audio_formats and juce_dsp: all that the
#                     signal processing needs (no window system, no fonts, no audio devices);
#   gravelo_juce      the rest (events, graphics, GUI, audio devices, plug-in classes), on top.
# Both carry one JUCE configuration as usage requirements, so every target that links them sees
# exactly the headers and settings the module code was compiled with.

# The JUCE configuration of the whole project. The plug-in's name and standalone build flag are
# read by JUCE's module code (the JACK client's name, window behaviour), so they belong here too.
set(GRAVELO_JUCE_SETTINGS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_USE_FLAC=1
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_JACK=1
    JUCE_ALSA=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JucePlugin_Name="Gravelo"
    JucePlugin_Build_Standalone=1
    JUCE_STANDALONE_APPLICATION=JucePlugin_Build_Standalone)

# A static library holding the code of the given JUCE modules and none of their dependencies
# (those come from the layers BELOW it, linked PUBLIC).
function(gravelo_add_juce_layer target)
    cmake_parse_arguments(arg "" "" "MODULES;BELOW" ${ARGN})
    add_library(${target} STATIC)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
    target_compile_definitions(${target} PUBLIC ${GRAVELO_JUCE_SETTINGS})
    target_link_libraries(${target} PUBLIC ${arg_BELOW} juce::juce_recommended_config_flags)
    foreach(module IN LISTS arg_MODULES)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.(c|cpp)$")
        target_sources(${target} PRIVATE ${sources})
        target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
        target_compile_options(${target} PUBLIC $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_OPTIONS>)
        # System libraries and header-only helpers; never another module (its code is in a layer).
        get_target_property(links juce::${module} INTERFACE_LINK_LIBRARIES)
        get_property(all_modules GLOBAL PROPERTY _juce_module_names)
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^juce::" "" bare "${link}")
            if(NOT bare IN_LIST all_modules)
                target_link_libraries(${target} PUBLIC ${link})
            endif()
        endforeach()
    endforeach()
endfunction()

gravelo_add_juce_layer(gravelo_juce_dsp
    MODULES juce_core juce_audio_basics juce_audio_formats juce_dsp)
# FLAC files (cabinet impulse responses) through Debian's libFLAC: Debian's JUCE leaves out the
# copy of libFLAC that JUCE carries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GRAVELO_FLAC REQUIRED IMPORTED_TARGET flac)
target_link_libraries(gravelo_juce_dsp PUBLIC PkgConfig::GRAVELO_FLAC)
# JUCE snaps its filters' decayed states to zero on Intel processors only; the oversampler's
# kernels always do, and are held to JUCE's oversampler to the bit: on others, JUCE does too.
# (A function-like macro: CMake passes it only as an option.)
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    target_compile_options(gravelo_juce_dsp PUBLIC "-DJUCE_SNAP_TO_ZERO(n)=if (! (n < -1.0e-8f || n > 1.0e-8f)) n = 0")
endif()

gravelo_add_juce_layer(gravelo_juce
    MODULES juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
            juce_audio_devices juce_audio_processors juce_audio_utils
    BELOW gravelo_juce_dsp)
# Debian's JUCE draws PNG and JPEG images with the system's libraries (what JUCE links into
# every target it makes itself).
target_link_libraries(gravelo_juce PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
