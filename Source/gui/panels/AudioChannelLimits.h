#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace gravelo::ui
{
// How many input and output channels the audio device selector offers.
struct ChannelLimits
{
    int maxInputs = 0;
    int maxOutputs = 0;

    bool operator== (const ChannelLimits& o) const { return maxInputs == o.maxInputs && maxOutputs == o.maxOutputs; }
};

// Starts from the standalone wrapper's first channel configuration (none: zero; negative
// counts: zero); where the processor has a main input or output bus, the channel count of that
// bus's default layout replaces the count for that direction.
ChannelLimits audioChannelLimits (std::optional<ChannelLimits> firstConfiguration, const juce::AudioProcessor* processor);
} // namespace gravelo::ui
