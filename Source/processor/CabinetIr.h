#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A cabinet impulse response as the player loaded it: its samples at the file's own rate (so a
// session at another rate converts from the original, and the state block and presets carry
// exactly what was loaded) and the name it is shown by.
namespace gravelo::cabinet
{
inline constexpr double kMaxSeconds = 2.0;
inline constexpr int kMaxChannels = 2;
// Rates a response may have: what audio files and interfaces use, with room on both sides.
inline constexpr double kMinRate = 8000.0, kMaxRate = 384000.0;

struct ImpulseResponse
{
    juce::String name;                // the file's name without its extension
    juce::AudioBuffer<float> samples; // 1 or 2 channels, 1 .. kMaxSeconds * sampleRate samples
    double sampleRate = 0.0;
};

// The most samples a response of this rate may have.
inline int maxLength (double sampleRate) noexcept
{
    return (int) std::floor (kMaxSeconds * sampleRate + 0.5);
}
} // namespace gravelo::cabinet
