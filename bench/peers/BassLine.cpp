#include "BassLine.h"

#include <array>
#include <cmath>

namespace gravelo::peers
{
namespace
{
constexpr double kNoteSeconds = 0.25; // eighth notes at 120 bpm
constexpr std::array<double, 8> kRiffHz { 41.2034, 41.2034, 48.9994, 55.0, 41.2034, 73.4162, 61.7354, 55.0 };
constexpr int kHarmonics = 8;
constexpr double kDecaySeconds = 0.35;
constexpr double kAttackSeconds = 0.003;
constexpr float kPeak = 0.5f;
} // namespace

juce::AudioBuffer<float> makeBassLine (double sampleRate, double seconds)
{
    const int length = static_cast<int> (seconds * sampleRate);
    juce::AudioBuffer<float> line (1, length);
    auto* x = line.getWritePointer (0);
    juce::Random noise (12345);
    const double twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        const auto note = static_cast<size_t> (t / kNoteSeconds);
        const double age = t - static_cast<double> (note) * kNoteSeconds;
        const double hz = kRiffHz[note % kRiffHz.size()] * (note % 32 < 16 ? 1.0 : 1.3348); // up a fourth every 4 s
        const double envelope = std::min (1.0, age / kAttackSeconds) * std::exp (-age / kDecaySeconds);

        double v = 0.0;
        for (int k = 1; k <= kHarmonics; ++k)
            v += std::sin (twoPi * k * hz * age) * std::exp (-0.35 * k - age * k * 1.5) / k;
        x[i] = static_cast<float> (envelope * v) + 0.001f * (noise.nextFloat() - 0.5f);
    }

    line.applyGain (kPeak / std::max (line.getMagnitude (0, length), 1e-6f));
    return line;
}

juce::AudioBuffer<float> makeStereoPair (const juce::AudioBuffer<float>& mono, double sampleRate)
{
    const int length = mono.getNumSamples();
    const int offset = static_cast<int> (0.25 * sampleRate);
    juce::AudioBuffer<float> pair (2, length);
    pair.copyFrom (0, 0, mono, 0, 0, length);
    pair.clear (1, 0, length);
    pair.addFrom (1, offset, mono, 0, 0, length - offset, 0.8f);
    return pair;
}
} // namespace gravelo::peers
