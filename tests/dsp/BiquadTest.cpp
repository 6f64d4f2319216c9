/*
 * Tests the biquad section and the DC blocker. A default or reset section must pass input through,
 * and reset must keep the coefficients. A designed section's steady-state sine gain must match
 * magnitudeAt of its coefficients, and the blocker's step response must decay by its coefficient.
 */
#include "dsp/Biquad.h"
#include "dsp/FilterDesign.h"

#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

#include <random>

using namespace gravelo::test;

TEST (Biquad, FreshAndResetSectionsAreTheIdentity)
{
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> sample (-2.0f, 2.0f);

    Biquad fresh;
    for (int i = 0; i < 100; ++i)
    {
        const float x = sample (rng);
        ASSERT_EQ (fresh.process (x), x);
    }

    Biquad section;
    vxb::designLowPass (section, 48000, 500, 1.414);
    for (int i = 0; i < 100; ++i)
        section.process (sample (rng));
    // Assigning a default section clears the coefficients as well as the state, unlike reset in
    // the next test.
    section = Biquad {};
    for (int i = 0; i < 100; ++i)
    {
        const float x = sample (rng);
        ASSERT_EQ (section.process (x), x);
    }
}

TEST (Biquad, ResetClearsOnlyTheState)
{
    Biquad section;
    vxb::designHighPass (section, 48000, 100, 1.414);
    const Biquad designed = section;
    section.process (0.5f);
    section.process (-0.25f);
    section.reset();
    EXPECT_EQ (section.z1, 0.0);
    EXPECT_EQ (section.z2, 0.0);
    EXPECT_EQ (section.b0, designed.b0);
    EXPECT_EQ (section.a2, designed.a2);
    EXPECT_EQ (section.process (0.0f), 0.0f);
}

TEST (Biquad, SteadyStateSineFollowsTheTransferFunction)
{
    // 48 kHz with whole periods of 1 kHz and 3 kHz: the running filter's gain must be the
    // response of its coefficients.
    Biquad peak;
    // A = 10^(12/40), a +12 dB peak.
    vxb::designPeaking (peak, 48000, 1000, 1.0, std::pow (10.0, 12.0 / 40));
    Biquad lp;
    vxb::designLowPass (lp, 48000, 2000, 1.414);

    for (double f : { 1000.0, 3000.0 })
    {
        // Fresh copies for each frequency start from zero state, and they leave peak and lp as
        // designed for magnitudeAt.
        Biquad p = peak, l = lp;
        EXPECT_NEAR (measuredGain ([&p] (float x) { return p.process (x); }, f, 48000, 4800, 4800), magnitudeAt (peak, f, 48000), 1e-5);
        EXPECT_NEAR (measuredGain ([&l] (float x) { return l.process (x); }, f, 48000, 4800, 4800), magnitudeAt (lp, f, 48000), 1e-5);
    }
}

TEST (DcBlocker, StepPassesThenDecays)
{
    DcBlocker dc;
    EXPECT_EQ (dc.coeff, 0.9995f);
    // A unit step passes whole at first, then shrinks by the coefficient each sample: after 1000
    // more steps it is 0.9995^1000 ≈ 0.606.
    EXPECT_EQ (dc.process (1.0f), 1.0f);
    float y = 1.0f;
    for (int n = 1; n <= 1000; ++n)
    {
        const float next = dc.process (1.0f);
        ASSERT_LT (next, y);
        y = next;
    }
    EXPECT_NEAR (y, std::pow (0.9995, 1000), 1e-4);

    dc.reset();
    EXPECT_EQ (dc.lastIn, 0.0f);
    EXPECT_EQ (dc.lastOut, 0.0f);
    EXPECT_EQ (dc.process (0.0f), 0.0f);
}
