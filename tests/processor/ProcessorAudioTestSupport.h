#pragma once

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "reference/ReferenceChain.h"
#include "support/BassLine.h"

#include <cmath>

// Helpers for driving the processor's audio side from tests.
namespace gravelo::test::audio
{
// Sets a parameter the way a host does and returns the raw value the audio thread reads.
inline float setParam (VextromBassProcessor& proc, const char* id, float value)
{
    auto* p = proc.apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
    return proc.apvts.getRawParameterValue (id)->load();
}

inline reference::Settings settingsOf (VextromBassProcessor& proc)
{
    reference::Settings s;
    for (const auto& info : gravelo::params::kParams)
        if (auto* field = s.field (info.id))
            *field = proc.apvts.getRawParameterValue (info.id)->load();
    return s;
}

inline void setLayout (VextromBassProcessor& proc, int numIn, int numOut)
{
    auto setOf = [] (int n) { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (setOf (numIn));
    layout.outputBuses.add (setOf (numOut));
    proc.setBusesLayout (layout);
}

// The bass line at the given peak; a second channel plays another stretch of it.
inline juce::AudioBuffer<float> bassSignal (int numChannels, int numSamples, double fs, float peak)
{
    const BassLine line (fs, peak);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        line.fill (buffer.getWritePointer (ch), numSamples, ch * line.secondSideOffset());
    return buffer;
}
} // namespace gravelo::test::audio
