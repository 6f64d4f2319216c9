#pragma once

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "reference/ReferenceChain.h"

#include <cmath>
#include <random>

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

// Something like a played bass: a low note with harmonics, a quieter second voice, a little
// noise, and an envelope that swells and decays so the compressor moves.
inline juce::AudioBuffer<float> bassSignal (int numChannels, int numSamples, double fs, float peak, unsigned seed = 1)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    constexpr double twoPi = 6.283185307179586;
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / fs;
            const double env = 0.55 + 0.45 * std::sin (twoPi * 3.1 * t + ch);
            const double tone = 0.6 * std::sin (twoPi * 55.0 * t) + 0.25 * std::sin (twoPi * 110.0 * t + 0.3)
                + 0.12 * std::sin (twoPi * (329.6 + 7 * ch) * t) + 0.05 * std::sin (twoPi * 2217.0 * t);
            buffer.setSample (ch, i, peak * (float) (env * tone) + 0.002f * peak * noise (rng));
        }
    return buffer;
}
} // namespace gravelo::test::audio
