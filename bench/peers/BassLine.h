#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The tests' bass line (tests/support/BassLine.h) at -6 dBFS: every plug-in in a comparison
// hears the same one.
namespace gravelo::peers
{
juce::AudioBuffer<float> makeBassLine (double sampleRate, double seconds);

// A second, different part for a stereo input: the same line a quarter of a second later at a
// slightly lower level, so the two sides never carry the same samples.
juce::AudioBuffer<float> makeStereoPair (const juce::AudioBuffer<float>& mono, double sampleRate);
} // namespace gravelo::peers
