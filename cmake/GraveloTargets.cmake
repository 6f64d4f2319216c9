# Helpers shared by every target of the project.

# Warnings for this project's own sources only; JUCE's module sources are compiled
# inside the plug-in's shared-code target and are left alone.
set(GRAVELO_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)

# JUCE's modules are compiled once, inside the plug-in's shared-code target "Gravelo".
# Other targets (DSP and GUI libraries, tests, tools, benchmarks) see the same JUCE
# headers and settings and resolve JUCE's symbols from that one library.
function(gravelo_use_juce target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Gravelo,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Gravelo,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${GRAVELO_WARNINGS})
endfunction()

# An executable that links the whole plug-in code base (tools, tests, benchmarks).
function(gravelo_link_app target)
    gravelo_use_juce(${target})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${target} PRIVATE Gravelo gravelo_dsp gravelo_gui GraveloFonts
        juce::juce_recommended_config_flags)
endfunction()

# A program that loads the built plug-ins through JUCE's own plug-in hosting (the host test
# harness, the peer benchmark). It compiles its own JUCE with hosting switched on, so it must
# never link the plug-in's shared code: two JUCE configurations in one program would break the
# one-definition rule. Only the parameter table's header is shared (constants, no code).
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
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_events
        juce::juce_core
        juce::juce_recommended_config_flags)
    add_dependencies(${target} Gravelo_VST3 Gravelo_LV2)
endfunction()
