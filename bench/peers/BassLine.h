#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A deterministic synthetic bass part: plucked eighth notes of a riff at 120 bpm, each with a
// few decaying harmonics, peaking around -6 dBFS. Every plug-in in a comparison hears the same one.
namespace gravelo::peers
{
juce::AudioBuffer<float> makeBassLine (double sampleRate, double seconds);

// A second, different part for a stereo input: the same line a quarter of a second later at a
// slightly lower level, so the two sides never carry the same samples.
juce::AudioBuffer<float> makeStereoPair (const juce::AudioBuffer<float>& mono, double sampleRate);
} // namespace gravelo::peers
