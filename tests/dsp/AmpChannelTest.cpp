/*
 * Checks an amp channel at 176.4 kHz, from its knob-to-gain mappings through to its sound. Each
 * channel is built by makeChannel or set up the same way: the rate is set, then setParams. The
 * small-signal test rebuilds the expected response as twelve cookbook sections from voicing and
 * compares it with the gain measured on a sine. The other tests read the public gains, stage
 * coefficients and states directly, or compare outputs sample for sample.
 */
#include "dsp/AmpChannel.h"

#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

#include <random>

using namespace gravelo::test;

namespace
{
constexpr double kRate = 176400.0; // 4 x 44.1 kHz

// The last two values of the record stay at 10 and 5, which the fixed-gain test shows give a blend
// of 1 and an output gain of 0 dB.
vxb::AmpChannel makeChannel (float drive, float presence, float bass, float treble)
{
    vxb::AmpChannel amp;
    amp.sampleRate = kRate;
    amp.setParams ({ drive, presence, bass, treble, 10.0f, 5.0f });
    return amp;
}

// One section of the expected voicing, in the form prototypeMagnitude takes: shape, corner or
// centre f0, Q and amplitude A.
struct Stage
{
    Shape shape;
    double f0, Q, A;
};

// Cookbook amplitude A = 10^(dB/40), the square root of the linear gain: 12 dB gives A ≈ 1.995,
// and 0 dB gives exactly 1, a flat shelf.
double dbToA (double dB)
{
    return std::pow (10.0, dB / 40);
}

// The voicing written out from the stage list with the slopes S where it names them.
std::vector<Stage> voicing (double p1Db, double bassDb, double trebleDb, double p2Db)
{
    const double a1 = 0.2797692637854651, a5 = 4.773478820727577;
    // Only stages 4, 9, 10 and 11 take their amplitudes from the arguments, and the small-signal
    // test pairs voicing (0, 0, 0, 0) with every knob at 5.
    const double a4 = dbToA (p1Db), a9 = dbToA (bassDb), a10 = dbToA (trebleDb), a11 = dbToA (p2Db);
    return {
        { Shape::highPass, 18, 1.414 / 2, 1 },
        { Shape::lowShelf, 18.6984, 1 / shelfInverseQ (a1, 0.926218), a1 },
        { Shape::peaking, 724.074, 2.69931, 0.1533742669372572 },
        { Shape::peaking, 1829.68, 0.283588 / 2, 3.9809112905306177 },
        { Shape::highShelf, 479.44, 1 / shelfInverseQ (a4, 0.617193), a4 },
        { Shape::lowShelf, 205.943, 1 / shelfInverseQ (a5, 1.14313), a5 },
        { Shape::peaking, 2489.56, 0.1931984 / 2, 3.981048788710024 },
        { Shape::lowPass, 4815.53, 1.439884 / 2, 1 },
        { Shape::lowPass, 4815.53, 1.43901 / 2, 1 },
        { Shape::lowShelf, 171.793, 1 / shelfInverseQ (a9, 0.399486), a9 },
        { Shape::highShelf, 1938.72, 1 / shelfInverseQ (a10, 0.482857), a10 },
        { Shape::highShelf, 5928.98, 1 / shelfInverseQ (a11, 0.30217), a11 },
    };
}
} // namespace

// The cases fit 0.71644 × (1 + 17.222 (drive / 10)^1.87802). Drive 0 gives 0.71644 and drive 10
// gives 0.71644 × 18.222 ≈ 13.055, while -2 and 12 expect those end values, so the knob is clamped
// to 0..10 first.
TEST (AmpChannel, PreGainFollowsTheDriveKnob)
{
    const struct
    {
        float drive;
        double preGain;
    } cases[] = {
        { 0.0f, 0.71644 },
        { 10.0f, 13.05497 },
        { -2.0f, 0.71644 },
        { 12.0f, 13.05497 },
        { 5.0f, 0.7164402883368394 * (1 + 17.222 * std::pow (0.5, 1.87802)) },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (makeChannel (c.drive, 5, 5, 5).preGain, c.preGain, 1e-5) << "drive " << c.drive;
}

TEST (AmpChannel, FixedGainsOfTheClipperAndOutput)
{
    auto amp = makeChannel (5, 5, 5, 5);
    EXPECT_EQ (amp.shapeExponent, 19.119f);
    EXPECT_NEAR (amp.shapeInverse, 0.052303992211818695, 1e-12);
    EXPECT_NEAR (20 * std::log10 (amp.shapeOutGain), -41.67, 0.01);
    EXPECT_EQ (amp.blend, 1.0f);
    EXPECT_EQ (amp.outGain, 1.0f);

    // The record's fifth value sets blend as value / 10 (10 → 1, 4 → 0.4). Its sixth sets the
    // output gain at 4 dB per step from 5: 5 → 0 dB, 0 → -20 dB, 10 → +20 dB.
    amp.setParams ({ 5, 5, 5, 5, 4.0f, 0.0f });
    EXPECT_FLOAT_EQ (amp.blend, 0.4f);
    EXPECT_NEAR (20 * std::log10 (amp.outGain), -20.0, 1e-4);
    amp.setParams ({ 5, 5, 5, 5, 10.0f, 10.0f });
    EXPECT_NEAR (20 * std::log10 (amp.outGain), 20.0, 1e-4);
}

TEST (AmpChannel, KnobsAtFiveLeaveTheirShelvesFlat)
{
    auto amp = makeChannel (5, 5, 5, 5);
    std::mt19937 rng (11);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    // These are the four knob shelves of the voicing. ASSERT_EQ wants the input back to the bit,
    // so at knob 5 each must be an exact identity, not just flat within rounding.
    for (int stage : { 4, 9, 10, 11 })
        for (int i = 0; i < 200; ++i)
        {
            const float x = sample (rng);
            ASSERT_EQ (amp.stages[stage].process (x), x) << "stage " << stage;
        }
}

TEST (AmpChannel, SmallSignalGainIsPreGainTimesOutGainTimesTheVoicing)
{
    // A tiny sine passes the clipper linearly, so the channel is the product of its twelve
    // cookbook sections and its two gains.
    const struct
    {
        float drive, knobs;
        std::vector<Stage> stages;
    } settings[] = {
        { 0.0f, 5.0f, voicing (0, 0, 0, 0) },
        { 10.0f, 10.0f, voicing (2.10747, 11.6948, 17.6405, 4.37345) },
        { 4.0f, 0.0f, voicing (-15.7188, -18.8088, -20.6369, 0.460476) },
    };
    for (const auto& s : settings)
        for (double f : { 60.0, 420.0, 1800.0, 4900.0 })
        {
            auto amp = makeChannel (s.drive, s.knobs, s.knobs, s.knobs);
            // outGain is left out because makeChannel's sixth value of 5 makes it exactly 1.
            double expected = amp.preGain * 0.00825344;
            for (const auto& st : s.stages)
                expected *= prototypeMagnitude (st.shape, f, st.f0, kRate, st.Q, st.A);

            const double tiny = 1e-5;
            // The input is scaled down by tiny and the measured gain scaled back up, which keeps
            // the clipper in its linear range. The tolerance is relative: 0.02 % of the expected
            // gain.
            const double gain = measuredGain ([&amp, tiny] (float x) { return amp.process ((float) tiny * x); }, f, kRate, 88200, 29400) / tiny;
            EXPECT_NEAR (gain, expected, 2e-4 * expected) << "drive " << s.drive << ", knobs " << s.knobs << ", " << f << " Hz";
        }
}

TEST (AmpChannel, ClipperIsOddAndSaturatesAtOne)
{
    // The expected values fit u / (1 + |u|^p)^(1/p). At u = 1 that is 2^(-1/p) ≈ 0.9644, at 0.01
    // it is 0.01 within 1e-6, and from 3 up it is 1. The second check wants a negated input to
    // give an exactly negated output.
    const float p = 19.119f, inv = 1.0f / 19.119f;
    const struct
    {
        float u, w;
    } cases[] = {
        { 0.0f, 0.0f },
        { 0.01f, 0.01f },
        { 1.0f, (float) std::pow (2.0, -1 / 19.119) },
        { 3.0f, 1.0f },
        { 1.0e3f, 1.0f }, // |u|^p overflows a float here: the limit still holds
        { 1.0e30f, 1.0f },
        { std::numeric_limits<float>::max(), 1.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (vxb::AmpChannel::clip (c.u, p, inv), c.w, 1e-6f) << c.u;
        EXPECT_EQ (vxb::AmpChannel::clip (-c.u, p, inv), -vxb::AmpChannel::clip (c.u, p, inv)) << c.u;
    }
}

TEST (AmpChannel, HotInputStaysSaturatedInsteadOfDroppingOut)
{
    // Same tone at full scale and 60 dB over it: both are clipped to +-1 before the tone
    // stack, so both come out at about the same level.
    auto rms = [] (float amplitude) {
        auto amp = makeChannel (10, 5, 5, 5);
        double sum = 0.0;
        // 17640 samples is 0.1 s at this rate; the first tenth of a second is left out of the sum
        // while the filters settle.
        const int settle = 17640, measure = 17640;
        for (int i = 0; i < settle + measure; ++i)
        {
            const float y = amp.process (amplitude * (float) std::sin (2 * kPi * 1000 * i / kRate));
            if (i >= settle)
                sum += (double) y * y;
        }
        return std::sqrt (sum / measure);
    };
    const double loud = rms (1.0f), louder = rms (1000.0f);
    EXPECT_GT (loud, 0.01);
    // The 60 dB hotter input must land within 15 % of full-scale and stay below 1, so it neither
    // drops out nor passes more level.
    EXPECT_NEAR (louder, loud, 0.15 * loud);
    EXPECT_LT (louder, 1.0);
}

TEST (AmpChannel, ResetClearsAllTwelveStates)
{
    auto amp = makeChannel (7, 3, 8, 6);
    // A constant 0.3 leaves nonzero state in the sections, so reset has something to clear.
    for (int i = 0; i < 100; ++i)
        amp.process (0.3f);
    amp.reset();
    for (const auto& s : amp.stages)
    {
        EXPECT_EQ (s.z1, 0.0);
        EXPECT_EQ (s.z2, 0.0);
    }
    EXPECT_EQ (amp.process (0.0f), 0.0f);
}

TEST (AmpChannel, TakesOverAnotherChannelsSettingsButKeepsItsOwnStates)
{
    auto source = makeChannel (8.0f, 2.0f, 9.0f, 7.5f);
    auto target = makeChannel (1.0f, 5.0f, 5.0f, 5.0f);
    for (int i = 0; i < 100; ++i)
        target.process (0.3f * std::sin (0.05f * (float) i));
    // This snapshot holds the nonzero states that target must still have after the copy.
    const auto before = target;

    target.copySettingsFrom (source);
    auto fresh = makeChannel (8.0f, 2.0f, 9.0f, 7.5f); // what setParams with the same record makes
    for (int s = 0; s < vxb::AmpChannel::kNumStages; ++s)
    {
        EXPECT_EQ (target.stages[s].b0, fresh.stages[s].b0) << s;
        EXPECT_EQ (target.stages[s].b1, fresh.stages[s].b1) << s;
        EXPECT_EQ (target.stages[s].b2, fresh.stages[s].b2) << s;
        EXPECT_EQ (target.stages[s].a1, fresh.stages[s].a1) << s;
        EXPECT_EQ (target.stages[s].a2, fresh.stages[s].a2) << s;
        EXPECT_EQ (target.stages[s].z1, before.stages[s].z1) << s;
        EXPECT_EQ (target.stages[s].z2, before.stages[s].z2) << s;
    }
    EXPECT_EQ (target.preGain, fresh.preGain);
    EXPECT_EQ (target.outGain, fresh.outGain);
    EXPECT_EQ (target.blend, fresh.blend);
}

// A channel that copied another's settings sounds exactly like it: any coefficient or gain the
// copy missed shows as a difference in the output (the copy starts from other settings and a
// different rate, so nothing matches by accident).
TEST (AmpChannel, ACopiedChannelSoundsExactlyLikeItsSource)
{
    const vxb::AmpChannel::Params records[] = {
        { 8.0f, 2.0f, 9.0f, 7.5f, 10.0f, 5.0f },
        { 0.0f, 10.0f, 0.0f, 10.0f, 3.0f, 8.0f },
        { 10.0f, 0.0f, 10.0f, 0.0f, 10.0f, 1.0f },
    };
    for (const auto& record : records)
    {
        vxb::AmpChannel source;
        source.sampleRate = kRate;
        source.setParams (record);
        vxb::AmpChannel copy;
        copy.sampleRate = kRate / 2;
        copy.setParams ({ 2.0f, 7.0f, 3.0f, 1.0f, 6.0f, 2.0f });
        copy.copySettingsFrom (source);

        for (int i = 0; i < 2000; ++i)
        {
            const auto x = 0.6f * std::sin (0.013f * (float) i) + 0.2f * std::sin (0.31f * (float) i);
            // Neither channel has processed anything before this loop. Equal output from sample 0
            // therefore needs every coefficient and gain to match, and ASSERT_EQ stops at the
            // first sample that differs.
            ASSERT_EQ (copy.process (x), source.process (x)) << "sample " << i << ", drive " << record.drive;
        }
        EXPECT_EQ (copy.sampleRate, source.sampleRate);
    }
}
