/*
 * Checks the biquad design functions against a cookbook prototype response. Each entry in kCases
 * pairs a design call with the shape, centre, Q and amplitude the prototype should have. The tests
 * compare magnitudes across frequency and check known corner values. They also confirm that
 * redesigning a section keeps its delay state, and that unity-amplitude peaking and shelf designs
 * pass samples through exactly.
 */
#include "dsp/FilterDesign.h"

#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace gravelo::test;

namespace
{
// One design under test, plus the prototype parameters it must reproduce; design writes its
// coefficients into the section it is given.
struct DesignCase
{
    const char* name;
    std::function<void (Biquad&)> design;
    Shape shape;
    double fs, f0, Q, A;
};

// Q from the divisor D = 2Q; shelf Q from the cookbook slope S.
const DesignCase kCases[] = {
    { "high-pass 18 Hz", [] (Biquad& b) { vxb::designHighPass (b, 176400, 18, 1.414); }, Shape::highPass, 176400, 18, 0.707, 1 },
    { "low-pass 4815 Hz", [] (Biquad& b) { vxb::designLowPass (b, 176400, 4815.53, 1.439884); }, Shape::lowPass, 176400, 4815.53, 0.719942, 1 },
    { "low-pass near 0.45 fs", [] (Biquad& b) { vxb::designLowPass (b, 48000, 21600, 1.2); }, Shape::lowPass, 48000, 21600, 0.6, 1 },
    { "peaking cut 724 Hz", [] (Biquad& b) { vxb::designPeaking (b, 176400, 724.074, 5.39862, 0.1533742669372572); }, Shape::peaking, 176400, 724.074, 2.69931, 0.1533742669372572 },
    { "peaking boost 1 kHz", [] (Biquad& b) { vxb::designPeaking (b, 48000, 1000, 2, 2.0); }, Shape::peaking, 48000, 1000, 1, 2.0 },
    { "low shelf, slope term", [] (Biquad& b) { vxb::designLowShelf (b, 176400, 171.793, 3.0, vxb::shelfFactor (3.0, 1.0 / 0.399486 - 1)); },
      Shape::lowShelf, 176400, 171.793, 1 / shelfInverseQ (3.0, 0.399486), 3.0 },
    { "low shelf, finished m", [] (Biquad& b) { vxb::designLowShelf (b, 176400, 18.6984, 0.2797692637854651, 1.5188873786793609); },
      Shape::lowShelf, 176400, 18.6984, 1 / 1.5188873786793609, 0.2797692637854651 },
    { "high shelf cut, S = 1", [] (Biquad& b) { vxb::designHighShelf (b, 48000, 6000, 0.5, vxb::shelfFactor (0.5, 0.0)); },
      Shape::highShelf, 48000, 6000, 1 / shelfInverseQ (0.5, 1.0), 0.5 },
    { "high shelf boost, slope term", [] (Biquad& b) { vxb::designHighShelf (b, 176400, 479.44, 1.7, vxb::shelfFactor (1.7, 1.0 / 0.617193 - 1)); },
      Shape::highShelf, 176400, 479.44, 1 / shelfInverseQ (1.7, 0.617193), 1.7 },
};
} // namespace

TEST (FilterDesign, MagnitudeMatchesCookbookPrototypeAtEveryFrequency)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE (c.name);
        Biquad section;
        c.design (section);
        for (double f : { 10.0, 50.0, c.f0 / 3, c.f0, c.f0 * 3, 1000.0, 10000.0, 0.45 * c.fs })
        {
            // Frequencies relative to f0 can pass Nyquist: for the 21600 Hz low-pass at 48 kHz, f0
            // * 3 = 64800 Hz is skipped.
            if (f >= 0.5 * c.fs)
                continue;
            const double expected = prototypeMagnitude (c.shape, f, c.f0, c.fs, c.Q, c.A);
            // The tolerance is relative, 1e-7 of the expected magnitude, so deep stop-band values
            // are held as tightly as the passband.
            EXPECT_NEAR (magnitudeAt (section, f, c.fs), expected, 1e-7 * expected) << "at " << f << " Hz";
        }
    }
}

TEST (FilterDesign, CornerValuesOfTheDesigns)
{
    // Known points of the cookbook shapes: Q at the corner of a low- or high-pass, A^2 at
    // the centre of a peak, A halfway up a shelf, A^2 at the shelf's far end.
    Biquad lp, hp, peak, low, high;
    vxb::designLowPass (lp, 48000, 2000, 1.6);
    vxb::designHighPass (hp, 48000, 581, 1.4142);
    vxb::designPeaking (peak, 48000, 480, 2, std::pow (10.0, -10.0 / 40));
    vxb::designLowShelf (low, 48000, 200, 2.0, vxb::shelfFactor (2.0, 0.0));
    vxb::designHighShelf (high, 48000, 6000, 0.25, vxb::shelfFactor (0.25, 0.0));

    // A divisor of 1.6 gives Q = 0.8 by the D = 2Q rule above kCases, and a cookbook low- or
    // high-pass has magnitude Q at f0; 1.4142 gives 0.7071 the same way.
    EXPECT_NEAR (magnitudeAt (lp, 2000, 48000), 0.8, 1e-9);
    EXPECT_NEAR (magnitudeAt (hp, 581, 48000), 0.7071, 1e-9);
    // The peak's A is 10^(-10/40), so the centre magnitude A^2 is 10^(-10/20), which is exactly
    // -10 dB.
    EXPECT_NEAR (20 * std::log10 (magnitudeAt (peak, 480, 48000)), -10.0, 1e-9);
    // A second shelfFactor argument of 0.0 is the S = 1 slope, as in the "high shelf cut, S = 1"
    // case. The low shelf with A = 2 reads 2 at its corner and A^2 = 4 at 0 Hz. The high shelf
    // with A = 0.25 reads 0.0625 at 24000 Hz, which is Nyquist at 48 kHz.
    EXPECT_NEAR (magnitudeAt (low, 200, 48000), 2.0, 1e-9);
    EXPECT_NEAR (magnitudeAt (low, 0, 48000), 4.0, 1e-9);
    EXPECT_NEAR (magnitudeAt (high, 6000, 48000), 0.25, 1e-9);
    EXPECT_NEAR (magnitudeAt (high, 24000, 48000), 0.0625, 1e-9);
}

TEST (FilterDesign, RetuningKeepsTheState)
{
    Biquad section;
    vxb::designLowPass (section, 48000, 1000, 1.414);
    section.process (1.0f);
    // The delay state is captured after one sample, so the check can show that a redesign to a
    // different shape replaces only the coefficients and leaves z1 and z2 as they were.
    const double z1 = section.z1, z2 = section.z2;
    vxb::designPeaking (section, 48000, 3000, 2, 2);
    EXPECT_EQ (section.z1, z1);
    EXPECT_EQ (section.z2, z2);
}

TEST (FilterDesign, UnityAmplitudePeakAndShelvesPassAnyInputUnchanged)
{
    // The fixed seed makes the samples, and so any failure, reproducible.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (double f : { 30.0, 480.0, 6000.0, 20000.0 })
    {
        Biquad peak, low, high;
        // With A = 1 the output must equal the input exactly rather than within a tolerance,
        // whatever the frequency and whatever slope term (1.5 or 0.0) the shelves get.
        vxb::designPeaking (peak, 48000, f, 2.69931, 1.0);
        vxb::designLowShelf (low, 48000, f, 1.0, vxb::shelfFactor (1.0, 1.5));
        vxb::designHighShelf (high, 48000, f, 1.0, vxb::shelfFactor (1.0, 0.0));
        for (int i = 0; i < 1000; ++i)
        {
            const float x = sample (rng);
            ASSERT_EQ (peak.process (x), x) << f << " Hz";
            ASSERT_EQ (low.process (x), x) << f << " Hz";
            ASSERT_EQ (high.process (x), x) << f << " Hz";
        }
    }
}
