#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// The one synthetic bass part every test, benchmark and test program plays: plucked eighth notes
// of a riff at 120 bpm (up a fourth every four seconds), each with a few decaying harmonics and
// a touch of noise, peaking at the level asked for. Any sample can be asked for on its own, so a
// real-time client can stream it; plain C++, so programs with a JUCE of their own can use it.
namespace gravelo::test
{
class BassLine
{
public:
    BassLine (double sampleRate, double peak) : rate (sampleRate), gain (peak / kUnscaledPeak) {}

    // Sample i of the part (i >= 0).
    float sampleAt (std::int64_t i) const noexcept
    {
        constexpr double twoPi = 6.283185307179586;
        const double t = (double) i / rate;
        const auto note = (std::int64_t) (t / kNoteSeconds);
        const double age = t - (double) note * kNoteSeconds;
        const double hz = kRiffHz[(size_t) (note % (std::int64_t) kRiffHz.size())] * (note % 32 < 16 ? 1.0 : kFourth);
        const double envelope = std::min (1.0, age / kAttackSeconds) * std::exp (-age / kDecaySeconds);

        double v = 0.0;
        for (int k = 1; k <= kHarmonics; ++k)
            v += std::sin (twoPi * k * hz * age) * std::exp (-0.35 * k - age * k * 1.5) / k;
        return (float) (gain * (envelope * v + kNoiseLevel * noiseAt (i)));
    }

    // n samples from sample `from` on.
    void fill (float* out, int n, std::int64_t from = 0) const noexcept
    {
        for (int k = 0; k < n; ++k)
            out[k] = sampleAt (from + k);
    }

    // Where a second side starts in the part, so two sides never carry the same samples.
    std::int64_t secondSideOffset() const noexcept { return (std::int64_t) (0.25 * rate) + 1; }

private:
    static constexpr double kNoteSeconds = 0.25;
    static constexpr std::array<double, 8> kRiffHz { 41.2034, 41.2034, 48.9994, 55.0, 41.2034, 73.4162, 61.7354, 55.0 };
    static constexpr double kFourth = 1.3348;
    static constexpr int kHarmonics = 8;
    static constexpr double kDecaySeconds = 0.35;
    static constexpr double kAttackSeconds = 0.003;
    static constexpr double kNoiseLevel = 0.0005;
    static constexpr double kUnscaledPeak = 0.765; // the riff's own peak over a minute

    // Uniform in [-1, 1), the same for a given i on every machine.
    static double noiseAt (std::int64_t i) noexcept
    {
        auto x = (std::uint64_t) i * 0x9E3779B97F4A7C15ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        return (double) (x >> 11) / (double) (1ull << 52) - 1.0;
    }

    double rate, gain;
};
} // namespace gravelo::test
