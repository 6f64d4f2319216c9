#include "dsp/NoiseGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr double kFs = 48000.0;
constexpr double kPi = 3.14159265358979323846;
const float kHumPeak = std::pow (10.0f, -50.0f / 20.0f); // -50 dBFS
constexpr float kThresholdDb = -40.0f;

// Mains hum at -50 dBFS peak (50 Hz and its third harmonic), and over it two plucked E1 notes:
// 0.5 peak, starting at a zero crossing (the hardest case for a gate without look-ahead),
// decaying with a 0.25 s time constant, at 0.5 s and at 3 s.
struct Take
{
    static constexpr double kFirstNote = 0.5, kSecondNote = 3.0;
    std::vector<float> hum, samples;

    Take() : hum ((size_t) (4.0 * kFs)), samples (hum.size())
    {
        for (size_t i = 0; i < hum.size(); ++i)
        {
            const double t = (double) i / kFs;
            hum[i] = (float) (kHumPeak * (0.8 * std::sin (2 * kPi * 50 * t) + 0.2 * std::sin (2 * kPi * 150 * t)));
            double note = 0.0;
            for (double start : { kFirstNote, kSecondNote })
                if (t >= start)
                    note += 0.5 * std::exp (-(t - start) / 0.25) * std::sin (2 * kPi * 41.2 * (t - start));
            samples[i] = hum[i] + (float) note;
        }
    }
};

std::vector<float> gated (const std::vector<float>& in, std::vector<float>* gains = nullptr)
{
    vxb::NoiseGate gate;
    gate.prepare (kFs);
    gate.setThresholdDb (kThresholdDb);
    auto out = in;
    for (size_t i = 0; i < out.size(); ++i)
    {
        gate.process (out.data() + i, nullptr, 1);
        if (gains != nullptr)
            gains->push_back (gate.gain());
    }
    return out;
}

double rmsDb (const std::vector<float>& v, double from, double to)
{
    double sum = 0.0;
    const auto a = (size_t) (from * kFs), b = (size_t) (to * kFs);
    for (size_t i = a; i < b; ++i)
        sum += (double) v[i] * v[i];
    return 10.0 * std::log10 (std::max (sum / (double) (b - a), 1e-30));
}
} // namespace

TEST (NoiseGate, HumBetweenNotesDropsAndTheNotesAttackPassesWhole)
{
    const Take take;
    const auto out = gated (take.samples);

    // The hum from when the first note has died away (its decay meets the hum at about 1.7 s)
    // until the second: at least 30 dB down.
    const double reduction = rmsDb (take.samples, 2.3, 2.95) - rmsDb (out, 2.3, 2.95);
    const bool silent = std::all_of (out.begin() + (long) (2.3 * kFs), out.begin() + (long) (2.95 * kFs), [] (float x) { return x == 0.0f; });
    std::cout << "[ measured ] hum between the notes down " << (silent ? "to silence (the gate shut)" : std::to_string (reduction) + " dB") << "\n";
    EXPECT_GE (reduction, 30.0);

    // The second note's first millisecond, which the closed gate met: every sample from the
    // first at the threshold on is the input's own; before it, what the gate held back is less
    // than the threshold's level.
    const auto start = (size_t) (Take::kSecondNote * kFs);
    const float threshold = std::pow (10.0f, kThresholdDb / 20.0f);
    bool reached = false;
    float worst = 0.0f;
    int held = 0;
    for (size_t i = start; i < start + (size_t) (0.001 * kFs); ++i)
    {
        reached = reached || std::abs (take.samples[i]) >= threshold;
        held += reached ? 0 : 1;
        worst = std::max (worst, std::abs (out[i] - take.samples[i]));
        if (reached)
        {
            ASSERT_EQ (out[i], take.samples[i]) << "sample " << i - start << " of the note";
        }
    }
    std::cout << "[ measured ] largest change in the note's first millisecond " << worst << ", in its first " << held
              << " samples (under the threshold, before the gate opened); none after\n";
    EXPECT_TRUE (reached);
    EXPECT_LT (worst, threshold);
}

// The decay passes untouched until the note has stayed under the close level (3 dB under the
// threshold) for 50 ms; then the gate fades, by 30 dB in 100 ms.
TEST (NoiseGate, HoldsFiftyMillisecondsThenFadesThirtyDecibelsInAHundred)
{
    const Take take;
    std::vector<float> gains;
    const auto out = gated (take.samples, &gains);

    const auto start = (size_t) (Take::kFirstNote * kFs);
    const float closeLevel = std::pow (10.0f, (kThresholdDb - 3.0f) / 20.0f);
    const size_t hold = (size_t) std::lround (0.05 * kFs);
    size_t lastLoud = start, closing = 0; // the first sample more than `hold` after the last loud one
    for (size_t i = start; i < (size_t) (Take::kSecondNote * kFs) && closing == 0; ++i)
    {
        if (std::abs (take.samples[i]) >= closeLevel)
            lastLoud = i;
        else if (i - lastLoud > hold)
            closing = i;
    }
    ASSERT_GT (closing, start);
    std::cout << "[ measured ] the gate began to close " << (double) (closing - start) / kFs << " s into the note\n";

    for (size_t i = start + 200; i < closing; ++i)
        ASSERT_EQ (out[i], take.samples[i]) << "the decay was touched " << (double) (i - start) / kFs << " s into the note";
    EXPECT_LT (gains[closing], 1.0f);

    const size_t fadeEnd = closing - 1 + (size_t) std::lround (0.1 * kFs);
    EXPECT_NEAR (20.0 * std::log10 (gains[fadeEnd]), -30.0, 0.01);
    EXPECT_EQ (gains[fadeEnd + (size_t) (0.25 * kFs)], 0.0f) << "shut a third of a second after it began to close";
}

TEST (NoiseGate, OneDetectorForBothChannels)
{
    vxb::NoiseGate gate;
    gate.prepare (kFs);
    gate.setThresholdDb (kThresholdDb);
    std::vector<float> quiet (24000, 0.001f), loud (24000, 0.0f);
    gate.process (quiet.data(), loud.data(), 24000); // both quiet: closes
    EXPECT_EQ (gate.gain(), 0.0f);
    std::fill (loud.begin(), loud.end(), 0.5f);
    std::fill (quiet.begin(), quiet.end(), 0.001f);
    gate.process (quiet.data(), loud.data(), 100);
    EXPECT_EQ (gate.gain(), 1.0f);
    EXPECT_EQ (quiet[0], 0.001f) << "the loud side opened the quiet one at once";
}
