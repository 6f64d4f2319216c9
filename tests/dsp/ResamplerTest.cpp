#include "dsp/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

std::vector<float> sine (double hz, double fs, int n)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = (float) (0.5 * std::sin (2 * kPi * hz * i / fs));
    return v;
}

// Largest difference from the same sine sampled at the new rate, away from both ends.
double sineError (double hz, double from, double to)
{
    const int n = (int) from; // one second
    const auto in = sine (hz, from, n);
    const auto out = vxb::resampleSignal (in.data(), n, from, to);
    EXPECT_EQ ((int) out.size(), (int) std::lround (n * to / from));
    const auto expected = sine (hz, to, (int) out.size());
    double worst = 0.0;
    for (size_t i = out.size() / 10; i < out.size() * 9 / 10; ++i)
        worst = std::max (worst, (double) std::abs (out[i] - expected[i]));
    return worst;
}
} // namespace

TEST (Resampler, EqualRatesKeepTheSamples)
{
    const auto in = sine (1000, 48000, 500);
    EXPECT_EQ (vxb::resampleImpulseResponse (in.data(), 500, 48000, 48000), in);
}

TEST (Resampler, ToneInTheBandKeepsItsShapeUpAndDown)
{
    for (const auto& [from, to] : { std::pair { 96000.0, 48000.0 }, { 44100.0, 48000.0 }, { 48000.0, 44100.0 }, { 22050.0, 96000.0 } })
        for (double hz : { 100.0, 1000.0, 8000.0 })
            EXPECT_LT (sineError (hz, from, to), 1e-4) << from << " -> " << to << " Hz, tone " << hz;
}

TEST (Resampler, NothingAboveTheNewNyquistFoldsBack)
{
    // 30 kHz at 96 kHz has no place at 48 kHz: it must vanish, not return as 18 kHz.
    const auto in = sine (30000, 96000, 96000);
    const auto out = vxb::resampleSignal (in.data(), 96000, 96000, 48000);
    double peak = 0.0;
    for (size_t i = out.size() / 10; i < out.size() * 9 / 10; ++i)
        peak = std::max (peak, (double) std::abs (out[i]));
    EXPECT_LT (20 * std::log10 (peak / 0.5), -80.0);
}

// A response's gain stays: a unit impulse at 96 kHz is still one (all-pass) at 48 kHz and at 44.1.
TEST (Resampler, AnImpulseResponseKeepsItsGain)
{
    std::vector<float> unit (200, 0.0f);
    unit[100] = 1.0f;
    for (double to : { 48000.0, 44100.0, 192000.0 })
    {
        const auto out = vxb::resampleImpulseResponse (unit.data(), 200, 96000, to);
        EXPECT_NEAR (std::accumulate (out.begin(), out.end(), 0.0), 1.0, 1e-3) << to;
    }
}
