#pragma once

#include "dsp/NoteName.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace gravelo::render
{
struct Options
{
    juce::File input, output;
    int blockSize = 256;
    std::vector<std::pair<juce::String, float>> sets; // parameter ID, value in its own units
    bool bypass = false;
    bool tunerMute = false;
    bool pitchTrack = false;
    bool listPresets = false;
    bool help = false;
    juce::String factoryPreset; // name or index, empty when not given
    juce::String userPreset;
    juce::File stateIn, stateOut;
    juce::File midi; // a standard MIDI file whose messages are played at their times
    juce::File cabinetIr;                              // a cabinet impulse response to load, none when not given
    float tunerReferenceHz = vxb::kDefaultReferenceHz; // A4 for --pitch-track
};

struct ParseResult
{
    std::optional<Options> options;
    juce::String error; // one line, set when options is empty
};

inline constexpr int kMaxBlockSize = 65536;

ParseResult parseArguments (const juce::StringArray& args);

juce::String usage();
} // namespace gravelo::render
