#include "dsp/Compressor.h"
#include "dsp/Kernels.h"

#include "support/CookbookResponse.h"
#include "support/KernelIsas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kFs = 48000.0;

float fromDb (double dB)
{
    return static_cast<float> (std::pow (10.0, dB / 20));
}

vxb::Compressor prepared (float comp)
{
    vxb::Compressor c;
    c.prepare (kFs);
    c.setAmount (comp);
    return c;
}

// Gain after one second of a square wave (constant |x|) at the given peak level.
float settledGainDb (vxb::Compressor& c, double levelDb)
{
    float gain = 1.0f;
    for (int i = 0; i < (int) kFs; ++i)
        gain = c.computeGain (fromDb (levelDb));
    return 20.0f * std::log10 (gain);
}
} // namespace

TEST (Compressor, SettledGainForSquareWaves)
{
    // Worked out from the curve: drive 3 x comp dB, threshold -10 dBFS, 4:1 above a 6 dB knee,
    // make-up so that -18 dBFS keeps its level.
    const struct
    {
        float comp;
        double levelDb, gainDb, reductionDb;
    } cases[] = {
        { 10.0f, -18.0, 0.0, 16.5 },
        { 10.0f, 0.0, -13.5, 30.0 },
        { 10.0f, -40.0, 15.9375, 0.5625 }, // inside the knee: quiet playing is lifted
        { 5.0f, -18.0, 0.0, 5.25 },
        { 5.0f, 0.0, -13.5, 18.75 },
        { 2.0f, -18.0, 0.0, 0.0625 },
        { 0.0f, -6.0, 0.0, 0.0 }, // off
    };
    for (const auto& c : cases)
    {
        auto comp = prepared (c.comp);
        EXPECT_NEAR (settledGainDb (comp, c.levelDb), c.gainDb, 1e-3) << "comp " << c.comp << " at " << c.levelDb << " dBFS";
        EXPECT_NEAR (comp.gainReductionNowDb, c.reductionDb, 1e-3) << "comp " << c.comp << " at " << c.levelDb << " dBFS";
    }
}

TEST (Compressor, MakeUpFollowsTheKnob)
{
    auto c = prepared (10.0f);
    EXPECT_FLOAT_EQ (c.compAmount, 10.0f);
    EXPECT_FLOAT_EQ (c.compDriveDb, 30.0f);
    EXPECT_FLOAT_EQ (c.compMakeupDb, -13.5f);
    EXPECT_NEAR (c.compDriveGain, 31.6227766f, 1e-4f);

    c.setAmount (14.0f);
    EXPECT_FLOAT_EQ (c.compAmount, 10.0f);
    c.setAmount (-1.0f);
    EXPECT_FLOAT_EQ (c.compAmount, 0.0f);
    EXPECT_FLOAT_EQ (c.compDriveGain, 1.0f);
}

TEST (Compressor, FastAttackAndBlendedRelease)
{
    auto c = prepared (10.0f);
    const double attack = std::exp (-1 / (0.00028 * kFs));
    const double slow = std::exp (-1 / (0.05 * kFs));
    const double fast = std::exp (-1 / (0.03 * kFs));

    // 0 dBFS asks for 30 dB of reduction; 14 samples (0.29 ms) cover most of it.
    for (int i = 0; i < 14; ++i)
        c.computeGain (1.0f);
    const double afterAttack = 30 * (1 - std::pow (attack, 14));
    EXPECT_NEAR (c.gainReductionNowDb, afterAttack, 1e-3);
    EXPECT_GT (c.gainReductionNowDb, 0.6 * 30);

    for (int i = 0; i < 48000; ++i)
        c.computeGain (1.0f);
    ASSERT_NEAR (c.gainReductionNowDb, 30.0, 1e-3);

    // Silence: level -170 dB asks for none; 65 % of the reduction falls with 50 ms, 35 % with 30 ms.
    for (int k = 1; k <= 4800; ++k)
    {
        c.computeGain (0.0f);
        if (k == 480 || k == 2400 || k == 4800)
        {
            EXPECT_NEAR (c.gainReductionNowDb, 30 * (0.65 * std::pow (slow, k) + 0.35 * std::pow (fast, k)), 2e-3) << k;
        }
    }
}

TEST (Compressor, KnobAtZeroFreezesTheEnvelopes)
{
    auto c = prepared (10.0f);
    for (int i = 0; i < 4800; ++i)
        c.computeGain (1.0f);
    const float slow = c.envelopeSlow, fast = c.envelopeFast;

    c.setAmount (0.0f);
    for (int i = 0; i < 4800; ++i)
        EXPECT_EQ (c.computeGain (i % 2 ? 0.0f : 1.0f), 1.0f);
    EXPECT_EQ (c.gainReductionNowDb, 0.0f);
    EXPECT_EQ (c.envelopeSlow, slow);
    EXPECT_EQ (c.envelopeFast, fast);
}

TEST (Compressor, SaturatorKeepsGrowingBeyondItsClamp)
{
    // A fresh channel: the DC blocker passes its first sample, no reduction gives k = 0.04,
    // the polynomial sees the input clamped to +-1.5.
    const struct
    {
        float x, expected;
    } cases[] = {
        { 3.0f, 3.0f + 0.04f * 2.25f - 0.33f * 0.04f * 3.375f },
        { 6.0f, 6.0f + 0.04f * 2.25f - 0.33f * 0.04f * 3.375f },
        { -3.0f, -3.0f + 0.04f * 2.25f + 0.33f * 0.04f * 3.375f },
        { 0.5f, 0.5f + 0.04f * 0.25f - 0.33f * 0.04f * 0.125f },
    };
    for (int ch = 0; ch < 2; ++ch)
        for (const auto& c : cases)
        {
            auto comp = prepared (0.0f);
            const float g = comp.computeGain (std::abs (c.x));
            EXPECT_NEAR (comp.shape (ch, c.x, g), c.expected, 1e-6f) << c.x;
        }
}

TEST (Compressor, SaturatorColourGrowsWithReduction)
{
    // 12 dB of reduction or more gives k = 0.184: the squared term of a +1 sample shows it.
    auto c = prepared (10.0f);
    for (int i = 0; i < 48000; ++i)
        c.computeGain (1.0f);
    ASSERT_GE (c.gainReductionNowDb, 12.0f);
    c.compDcBlockers[0].reset();
    EXPECT_NEAR (c.shape (0, 1.0f, 1.0f), 1.0f + 0.184f - 0.33f * 0.184f, 1e-6f);
}

TEST (Compressor, KnobAtZeroStillColoursWithoutDcOffset)
{
    // Full-scale 100 Hz sine: k h^2 adds a 200 Hz component of k / 2 = 0.02 and a DC offset
    // of the same size, which the 8 Hz blocker removes.
    auto c = prepared (0.0f);
    const int settle = 96000, measure = 24000;
    double sum = 0.0;
    std::complex<double> second;
    for (int i = 0; i < settle + measure; ++i)
    {
        const double phase = 2 * gravelo::test::kPi * 100 * i / kFs;
        const auto x = (float) std::sin (phase);
        const float y = c.shape (0, x, c.computeGain (std::abs (x)));
        if (i >= settle)
        {
            sum += y;
            second += (double) y * std::polar (1.0, -2 * phase);
        }
    }
    EXPECT_EQ (c.gainReductionNowDb, 0.0f);
    EXPECT_NEAR (sum / measure, 0.0, 1e-4);
    EXPECT_NEAR (2 * std::abs (second) / measure, 0.02, 2e-4);
}

TEST (Compressor, BlockFormFollowsTheSampleBySampleForm)
{
    // process() against computeGain and shape sample by sample, on every kernel set, over a
    // swelling signal with the knob moving between runs (on, off and back: the frozen
    // envelopes resume) and the channel layouts the processor uses.
    std::vector<float> left (9600), right (9600);
    for (size_t i = 0; i < left.size(); ++i)
    {
        const double t = (double) i / kFs;
        const double swell = 1.5 * std::pow (std::sin (6.283185307179586 * 2.3 * t), 2.0);
        left[i] = (float) (swell * std::sin (6.283185307179586 * 55.0 * t));
        right[i] = (float) (0.7 * swell * std::sin (6.283185307179586 * 82.4 * t + 0.5));
    }
    const int runs[] = { 32, 1, 7, 64, 100, 31 };
    const float knob[] = { 10.0f, 6.5f, 0.0f, 0.0f, 3.0f, 10.0f, 8.0f };

    const auto best = vxb::kernels::active().isa;
    for (auto isa : gravelo::test::availableIsas())
        for (int layout = 0; layout < 3; ++layout) // stereo, one channel, none
        {
            vxb::kernels::select (isa);
            auto plain = prepared (0.0f), block = prepared (0.0f);
            auto expected0 = left, expected1 = right, actual0 = left, actual1 = right;
            float* a0 = layout < 2 ? actual0.data() : nullptr;
            float* a1 = layout == 0 ? actual1.data() : nullptr;

            float worst = 0.0f;
            int run = 0;
            for (int start = 0; start < (int) left.size(); ++run)
            {
                const int n = std::min (runs[run % 6], (int) left.size() - start);
                plain.setAmount (knob[run % 7]);
                block.setAmount (knob[run % 7]);

                float maxExpected = 0.0f, peakExpected = 0.0f;
                for (int i = start; i < start + n; ++i)
                {
                    const float x0 = a0 != nullptr ? expected0[(size_t) i] : 0.0f;
                    const float x1 = a1 != nullptr ? expected1[(size_t) i] : 0.0f;
                    const float p = std::max (std::abs (x0), std::abs (x1));
                    peakExpected = std::max (peakExpected, p);
                    const float g = plain.computeGain (p);
                    maxExpected = std::max (maxExpected, plain.gainReductionNowDb);
                    expected0[(size_t) i] = plain.shape (0, x0, g);
                    expected1[(size_t) i] = plain.shape (1, x1, g);
                }

                float maxActual = 0.0f, peakActual = 0.0f;
                block.process (a0 != nullptr ? a0 + start : nullptr, a1 != nullptr ? a1 + start : nullptr, n, maxActual, peakActual);
                ASSERT_NEAR (maxActual, maxExpected, 1e-4f) << "run " << run;
                ASSERT_EQ (peakActual, peakExpected) << "run " << run;

                for (int i = start; i < start + n; ++i)
                {
                    if (a0 != nullptr)
                        worst = std::max (worst, std::abs (actual0[(size_t) i] - expected0[(size_t) i]));
                    if (a1 != nullptr)
                        worst = std::max (worst, std::abs (actual1[(size_t) i] - expected1[(size_t) i]));
                }
                start += n;
            }
            EXPECT_LT (worst, 1e-6f) << gravelo::test::nameOf (isa) << " kernels, layout " << layout;
            EXPECT_NEAR (block.envelopeSlow, plain.envelopeSlow, 1e-4f);
            EXPECT_NEAR (block.envelopeFast, plain.envelopeFast, 1e-4f);
        }
    vxb::kernels::select (best);
}
