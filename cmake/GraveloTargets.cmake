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
