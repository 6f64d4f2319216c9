/*
 * Tests the grind channel at four times 48 kHz. It covers the gains and mix that setParams
 * derives, each of the nine biquad stages against its cookbook shape, and the tone corner's range
 * and its cap at low rates. It also covers the asymmetric clipper and reset. Finally it checks
 * copySettingsFrom, which must carry coefficients, gains and rate but leave filter and DC-blocker
 * state alone.
 */
#include "dsp/GrindChannel.h"

#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

using namespace gravelo::test;

namespace
{
constexpr double kRate = 192000.0; // 4 x 48 kHz

// Params are positional: the second value, 581, is the corner of the four high-pass stages,
// followed by mid, tone and level.
vxb::GrindChannel makeChannel (float level, float tone = 5.0f, float mid = 4.0f)
{
    vxb::GrindChannel grind;
    grind.sampleRate = kRate;
    grind.setParams ({ 7.0f, 581.0f, mid, tone, level });
    return grind;
}
} // namespace

TEST (GrindChannel, GainsOfTheFixedDrive)
{
    auto grind = makeChannel (2.5f);
    // These are the same gain checked twice, once as a factor and once in dB: 20 log10 (190.546) =
    // 45.6.
    EXPECT_NEAR (grind.preGain, 190.546, 1e-3);
    EXPECT_NEAR (20 * std::log10 (grind.preGain), 45.6, 1e-4);
    EXPECT_NEAR (grind.outGain, 0.21378, 1e-5);
}

TEST (GrindChannel, MixIsTwiceTheSquaredLevel)
{
    // The processor passes half the grind knob: knob 5 -> 2.5 -> 0.125, knob 10 -> 5 -> 0.5.
    const struct
    {
        float level, mix;
    } cases[] = { { 2.5f, 0.125f }, { 5.0f, 0.5f }, { 0.0f, 0.0f }, { 10.0f, 2.0f }, { -1.0f, 0.0f }, { 20.0f, 2.0f } };
    // mix = 2 (level / 10)^2 with level clamped to 0..10: 2.5 gives 2 * 0.0625 = 0.125, -1 gives
    // 0, and 20 gives 2.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (makeChannel (c.level).mix, c.mix) << c.level;
}

TEST (GrindChannel, SectionsMatchTheirCookbookShapes)
{
    // The tone corner is 2200 * 5.5^(tone / 10), so tone 5 gives 2200 * sqrt (5.5).
    const double tone5Hz = 2200 * std::sqrt (5.5);
    auto grind = makeChannel (2.5f);
    const struct
    {
        int stage;
        Shape shape;
        double f0, Q, A;
    } cases[] = {
        { 0, Shape::highPass, 581, 0.7071, 1 },
        { 1, Shape::highPass, 581, 0.7071, 1 },
        { 2, Shape::highPass, 581, 0.7071, 1 },
        { 3, Shape::highPass, 581, 0.7071, 1 },
        { 4, Shape::peaking, 1100, 0.7, std::pow (10.0, 6.0 / 40) },
        { 5, Shape::lowPass, 6500, 0.707, 1 },
        { 6, Shape::peaking, 1800, 1, std::pow (10.0, -2.4 / 40) }, // mid 4: -2.4 dB
        { 7, Shape::lowPass, tone5Hz, 0.8, 1 },
        { 8, Shape::lowPass, 9500, 0.6, 1 },
    };
    // stages is indexed directly, so the table also fixes the cascade order: four high-passes, a
    // fixed +6 dB peak at 1100 Hz, a low-pass, the mid peak, the tone low-pass and a final
    // low-pass.
    for (const auto& c : cases)
        for (double f : { 100.0, c.f0, 3000.0, 20000.0 })
        {
            const double expected = prototypeMagnitude (c.shape, f, c.f0, kRate, c.Q, c.A);
            EXPECT_NEAR (magnitudeAt (grind.stages[c.stage], f, kRate), expected, 1e-6 * expected) << "stage " << c.stage << " at " << f;
        }
}

TEST (GrindChannel, ToneMovesTheCornerBetweenItsLimits)
{
    const struct
    {
        float tone;
        double cornerHz;
    } cases[] = { { 0.0f, 2200.0 }, { 10.0f, 12100.0 }, { -30.0f, 2200 * std::pow (5.5, -3.0) } };
    for (const auto& c : cases)
    {
        auto grind = makeChannel (2.5f, c.tone);
        // A cookbook low-pass with Q = 0.8 has magnitude 0.8 exactly at its corner, so reading 0.8
        // at cornerHz locates the corner.
        EXPECT_NEAR (magnitudeAt (grind.stages[7], c.cornerHz, kRate), 0.8, 1e-6) << c.tone;
    }

    // At a very low host rate every corner is held at 0.45 of the oversampled rate.
    vxb::GrindChannel slow;
    // At 8000 Hz the cap is 0.45 * 8000 = 3600 Hz. It holds both the tone stage, which would ask
    // for 12100 Hz, and the 9500 Hz stage. At 3600 Hz those stages read their Q values, 0.8 and
    // 0.6.
    slow.sampleRate = 8000.0;
    slow.setParams ({ 7.0f, 581.0f, 4.0f, 10.0f, 2.5f });
    EXPECT_NEAR (magnitudeAt (slow.stages[7], 3600.0, 8000.0), 0.8, 1e-6);
    EXPECT_NEAR (magnitudeAt (slow.stages[8], 3600.0, 8000.0), 0.6, 1e-6);
}

TEST (GrindChannel, ClipperIsAsymmetric)
{
    const struct
    {
        float u, s;
    } cases[] = {
        { 0.0f, 0.0f },
        { -10.0f, 0.8f * std::tanh (-12.5f) },
        { -0.1f, 0.8f * std::tanh (-0.125f) },
        { 10.0f, 10.0f / std::pow (std::pow (10.0f, 2.5f) + 1.0f, 0.4f) },
        { 0.5f, 0.5f / std::pow (std::pow (0.5f, 2.5f) + 1.0f, 0.4f) },
        { 1.0e20f, 1.0f }, // u^2.5 overflows a float here: the limit still holds
    };
    // Negative inputs follow 0.8 tanh (1.25 u) toward -0.8, while positive ones follow u / (u^2.5
    // + 1)^0.4 toward 1.
    for (const auto& c : cases)
        EXPECT_NEAR (vxb::GrindChannel::clip (c.u), c.s, 1e-6f) << c.u;
    EXPECT_NEAR (vxb::GrindChannel::clip (-1e20f), -0.8f, 1e-6f);
}

TEST (GrindChannel, OutputCarriesTheLevel)
{
    // Same input, two levels: the outputs differ only by the mix factor.
    auto quiet = makeChannel (2.5f), loud = makeChannel (5.0f);
    for (int i = 0; i < 2000; ++i)
    {
        const auto x = (float) (0.3 * std::sin (2 * kPi * 220 * i / kRate));
        // Level 5 has mix 0.5 and level 2.5 has 0.125, a factor of 4, so the level changes only
        // that output factor and not the path before it.
        EXPECT_NEAR (loud.process (x), 4.0f * quiet.process (x), 1e-6f);
    }
}

TEST (GrindChannel, ResetClearsFiltersAndDcBlocker)
{
    auto grind = makeChannel (5.0f);
    // A non-default coefficient shows that reset clears the blocker's history but keeps its
    // coefficient.
    grind.dc.coeff = 0.9998f;
    for (int i = 0; i < 500; ++i)
        grind.process (0.5f);
    grind.reset();
    for (const auto& s : grind.stages)
    {
        EXPECT_EQ (s.z1, 0.0);
        EXPECT_EQ (s.z2, 0.0);
    }
    EXPECT_EQ (grind.dc.lastIn, 0.0f);
    EXPECT_EQ (grind.dc.lastOut, 0.0f);
    EXPECT_EQ (grind.dc.coeff, 0.9998f);
    // With every state cleared, silence in gives exactly silence out.
    EXPECT_EQ (grind.process (0.0f), 0.0f);
}

TEST (GrindChannel, TakesOverAnotherChannelsSettingsButKeepsItsOwnStates)
{
    auto source = makeChannel (9.0f, 8.0f, 6.0f);
    auto target = makeChannel (1.0f);
    for (int i = 0; i < 100; ++i)
        target.process (0.3f * std::sin (0.05f * (float) i));
    // A snapshot of the processed target, used to show that copySettingsFrom leaves its filter and
    // DC states as they were.
    const auto before = target;

    target.copySettingsFrom (source);
    // A channel built directly from the source's settings supplies the coefficients and gains the
    // copy must reach.
    const auto fresh = makeChannel (9.0f, 8.0f, 6.0f);
    for (int s = 0; s < vxb::GrindChannel::kNumStages; ++s)
    {
        EXPECT_EQ (target.stages[s].b0, fresh.stages[s].b0) << s;
        EXPECT_EQ (target.stages[s].a1, fresh.stages[s].a1) << s;
        EXPECT_EQ (target.stages[s].a2, fresh.stages[s].a2) << s;
        EXPECT_EQ (target.stages[s].z1, before.stages[s].z1) << s;
    }
    EXPECT_EQ (target.mix, fresh.mix);
    EXPECT_EQ (target.preGain, fresh.preGain);
    EXPECT_EQ (target.dc.lastOut, before.dc.lastOut);
}

// As for the amp channel: a copy that missed any coefficient or gain sounds different.
TEST (GrindChannel, ACopiedChannelSoundsExactlyLikeItsSource)
{
    const vxb::GrindChannel::Params records[] = {
        { 7.0f, 581.0f, 4.0f, 5.0f, 2.5f },
        { 10.0f, 200.0f, 9.0f, 0.0f, 10.0f },
        { 1.0f, 900.0f, 0.0f, 10.0f, 0.5f },
    };
    for (const auto& record : records)
    {
        vxb::GrindChannel source;
        source.sampleRate = kRate;
        source.setParams (record);
        vxb::GrindChannel copy;
        // The copy starts at half the rate and with other settings, so anything left uncopied
        // changes the output; the check after the loop shows sampleRate is copied too.
        copy.sampleRate = kRate / 2;
        copy.setParams ({ 3.0f, 300.0f, 7.0f, 2.0f, 6.0f });
        copy.dc.coeff = source.dc.coeff; // the DC blocker is the owner's, not a setting
        copy.copySettingsFrom (source);

        for (int i = 0; i < 2000; ++i)
        {
            const auto x = 0.6f * std::sin (0.013f * (float) i) + 0.2f * std::sin (0.31f * (float) i);
            // Equality is bit-exact over 2000 samples, not within a tolerance.
            ASSERT_EQ (copy.process (x), source.process (x)) << "sample " << i << ", drive " << record.drive;
        }
        EXPECT_EQ (copy.sampleRate, source.sampleRate);
    }
}
