# Helpers shared by every target of the project.

# What the plug-in says of itself, once for every build of it (the plug-in and the standalone
# that cpu.sh measures against).
set(GRAVELO_LV2_URI "https://drovane.com/plugins/gravelo")
set(GRAVELO_PLUGIN_INFO
    PRODUCT_NAME "Gravelo"
    COMPANY_NAME "Drovane"
    COMPANY_WEBSITE "https://drovane.com"
    COMPANY_EMAIL "support@drovane.com"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Drvn
    PLUGIN_CODE Grvl
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Distortion
    DESCRIPTION "Bass preamp pedal")

# Warnings for this project's own sources only (JUCE's module code is compiled in the
# gravelo_juce layers and is left alone). GRAVELO_WERROR makes them errors (the CI build).
option(GRAVELO_WERROR "Treat warnings in the project's own code as errors" OFF)
set(GRAVELO_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)
if(GRAVELO_WERROR)
    list(APPEND GRAVELO_WARNINGS -Werror)
endif()

# The compile options of each instruction set's block kernels (the library's and the tests' own
# builds of them): no contraction of a * b + c anywhere, fused operations only where written.
set(GRAVELO_KERNEL_OPTIONS -ffp-contract=off)
set(GRAVELO_AVX2_OPTIONS -mavx2 -mfma -ffp-contract=off)
set(GRAVELO_AVX512_OPTIONS -mavx2 -mfma -mavx512f -mavx512vl -mavx512dq -ffp-contract=off)
set(GRAVELO_X86_KERNELS OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(GRAVELO_X86_KERNELS ON)
endif()

# Sets those options on a folder's kernel files: NAME_Sse2.cpp and so on for each NAME given.
function(gravelo_kernel_sources)
    foreach(name IN LISTS ARGN)
        set_source_files_properties(${name}Sse2.cpp ${name}Neon.cpp PROPERTIES COMPILE_OPTIONS "${GRAVELO_KERNEL_OPTIONS}")
        if(GRAVELO_X86_KERNELS)
            set_source_files_properties(${name}Avx2.cpp PROPERTIES COMPILE_OPTIONS "${GRAVELO_AVX2_OPTIONS}")
            set_source_files_properties(${name}Avx512.cpp PROPERTIES COMPILE_OPTIONS "${GRAVELO_AVX512_OPTIONS}")
        endif()
    endforeach()
endfunction()

# The project's warnings on a target whose sources are all the project's own.
function(gravelo_warnings target)
    target_compile_options(${target} PRIVATE ${GRAVELO_WARNINGS})
endfunction()

# A library of the project: every .cpp file in its folder (one rule for every library; EXCLUDE
# gives a pattern of paths that another target compiles), the Source folder as its include root,
# the project's warnings, and what it links.
function(gravelo_add_library target)
    cmake_parse_arguments(arg "" "EXCLUDE" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
    add_library(${target} STATIC ${sources})
    # Nothing of ours leaves a plug-in binary: two of them in one host process (the LV2 and the
    # VST3) would otherwise bind to one copy of each inline variable and shared object.
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN TRUE)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${target} PUBLIC ${arg_UNPARSED_ARGUMENTS})
    gravelo_warnings(${target})
endfunction()

# A program of the project (tools, tests, benchmarks) over the given libraries. Without SOURCES
# it takes every .cpp file in its folder, as a library does; a folder with several programs
# names each one's sources.
function(gravelo_add_program target)
    cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
    if(NOT arg_SOURCES)
        file(GLOB arg_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${target} PRIVATE ${arg_LINK})
    gravelo_warnings(${target})
endfunction()

# A program that loads the built plug-ins through JUCE's own plug-in hosting (the host test
# harness, the peer benchmark). It compiles its own JUCE with hosting switched on, so it must
# never link the project's JUCE layers or libraries: two JUCE configurations in one program
# would break the one-definition rule.
function(gravelo_add_plugin_host_app target)
    juce_add_console_app(${target} PRODUCT_NAME "${target}")
    get_target_property(lv2_uri Gravelo JUCE_LV2URI)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_compile_definitions(${target} PRIVATE
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        GRAVELO_VST3_BUNDLE="${CMAKE_BINARY_DIR}/Source/plugin/Gravelo_artefacts/$<CONFIG>/VST3/Gravelo.vst3"
        GRAVELO_LV2_BUNDLE="${CMAKE_BINARY_DIR}/Source/plugin/Gravelo_artefacts/$<CONFIG>/LV2/Gravelo.lv2"
        GRAVELO_LV2_URI="${lv2_uri}")
    # Only the parameter table's header is shared (constants, no code).
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_events
        juce::juce_core
        juce::juce_recommended_config_flags)
    add_dependencies(${target} Gravelo_VST3 Gravelo_LV2)
endfunction()
