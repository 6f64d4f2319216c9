/*
 * Checks the output EQ's scoop and cab sections against cookbook prototype responses, then how
 * `set`, `process` and `processPair` treat their coefficients and filter states. The scoop is
 * compared with a peaking prototype at 480 Hz; the cab is compared with a high shelf at 6 kHz.
 * Each case builds its EQ through `makeEq`, so coefficients are designed at 48 kHz, and copies of
 * an EQ serve as references with identical coefficients and state.
 */
#include "dsp/OutputEq.h"

#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gravelo::test;

namespace
{
constexpr double kFs = 48000.0;

vxb::OutputEq makeEq (float scoop, float cab)
{
    // `sampleRate` is assigned before `set`, since the low-rate test shows the designed corners
    // depend on the rate in place at `set` time.
    vxb::OutputEq eq;
    eq.sampleRate = kFs;
    eq.set (scoop, cab);
    return eq;
}
} // namespace

TEST (OutputEq, ScoopAndCabResponses)
{
    // The cookbook shelf amplitude for a -15 dB shelf. A cookbook shelf reads half its gain at its
    // corner, so cab 1 expects -7.5 dB at 6 kHz and cab 0.5 expects -3.75 dB: the shelf depth
    // scales with cab.
    const double cabA = std::pow (10.0, -15.0 / 40);
    const struct
    {
        float scoop, cab;
        double f, scoopDb, cabDb;
    } cases[] = {
        { 0.0f, 0.0f, 480, 0.0, 0.0 },
        { 10.0f, 0.0f, 480, -10.0, 0.0 },
        { 2.0f, 0.0f, 480, -2.0, 0.0 },
        { 2.0f, 0.0f, 240, 20 * std::log10 (prototypeMagnitude (Shape::peaking, 240, 480, kFs, 1.0, std::pow (10.0, -2.0 / 40))), 0.0 },
        { 12.0f, 0.0f, 480, -10.0, 0.0 }, // clamped
        { 0.0f, 1.0f, 6000, 0.0, -7.5 },  // halfway down the shelf at its corner
        { 0.0f, 1.0f, 23000, 0.0, 20 * std::log10 (prototypeMagnitude (Shape::highShelf, 23000, 6000, kFs, 1 / std::sqrt (2.0), cabA)) },
        { 0.0f, 0.5f, 6000, 0.0, -3.75 },
    };
    for (const auto& c : cases)
    {
        const auto eq = makeEq (c.scoop, c.cab);
        // A 1e-6 dB tolerance means each section must be the prototype design itself, not an
        // approximation of it.
        EXPECT_NEAR (20 * std::log10 (magnitudeAt (eq.scoopFilter, c.f, kFs)), c.scoopDb, 1e-6) << c.scoop << " / " << c.cab << " at " << c.f;
        EXPECT_NEAR (20 * std::log10 (magnitudeAt (eq.cabFilter, c.f, kFs)), c.cabDb, 1e-6) << c.scoop << " / " << c.cab << " at " << c.f;
    }
}

TEST (OutputEq, RedesignsOnlyASectionThatMoved)
{
    auto eq = makeEq (2.0f, 0.0f);
    const Biquad scoop = eq.scoopFilter, cab = eq.cabFilter;

    // The test expects a change this small to count as no change: neither `lastScoop` nor the
    // coefficients move.
    eq.set (2.0f + 4e-7f, 0.0f); // within rounding of the last value
    EXPECT_EQ (eq.lastScoop, 2.0f);
    EXPECT_EQ (eq.scoopFilter.b0, scoop.b0);

    // Moving only cab redesigns only the cab section; the scoop coefficients stay bit-equal.
    eq.set (2.0f, 0.25f);
    EXPECT_EQ (eq.scoopFilter.b0, scoop.b0);
    EXPECT_NE (eq.cabFilter.b0, cab.b0);
    EXPECT_EQ (eq.lastCab, 0.25f);

    eq.set (2.01f, 0.25f);
    EXPECT_NE (eq.scoopFilter.b0, scoop.b0);
    EXPECT_EQ (eq.lastScoop, 2.01f);

    // Both remembered values go back to -1.
    eq.forgetSettings();
    EXPECT_EQ (eq.lastScoop, -1.0f);
    EXPECT_EQ (eq.lastCab, -1.0f);
}

TEST (OutputEq, SectionsRunInPlaceOverARun)
{
    auto eq = makeEq (10.0f, 1.0f);
    // The copy keeps the coefficients and the untouched state, so it replays the same filtering as
    // `eq`.
    auto reference = eq;
    std::vector<float> run (64);
    for (size_t i = 0; i < run.size(); ++i)
        run[i] = (float) std::sin (0.1 * (double) i);
    auto expected = run;

    // Starting at offset 8 and stopping at 48 also checks that samples outside the run are left
    // untouched, since `expected` keeps them as they were.
    eq.process (run.data() + 8, 40, 1.0f);
    for (size_t i = 8; i < 48; ++i)
        expected[i] = reference.scoopFilter.process (expected[i]);
    for (size_t i = 8; i < 48; ++i)
        expected[i] = reference.cabFilter.process (expected[i]);
    EXPECT_EQ (run, expected);
}

TEST (OutputEq, LowHostRateHoldsTheCornersBelowNyquist)
{
    vxb::OutputEq eq;
    eq.sampleRate = 8000.0;
    eq.set (10.0f, 1.0f);
    // The cab corner lands at 0.45 x 8 kHz = 3600 Hz; the scoop stays at 480 Hz.
    EXPECT_NEAR (20 * std::log10 (magnitudeAt (eq.scoopFilter, 480, 8000)), -10.0, 1e-6);
    EXPECT_NEAR (20 * std::log10 (magnitudeAt (eq.cabFilter, 3600, 8000)), -7.5, 1e-6);
}

TEST (OutputEq, OnePassEqualsScoopTrimAndCabInTurn)
{
    // Bit for bit, whatever the trim: untouched at 1, silent at 0, scaled otherwise.
    for (float trim : { 1.0f, 0.0f, 0.5011872f, 3.981072f })
    {
        auto eq = makeEq (6.0f, 1.0f);
        auto reference = eq;
        std::vector<float> run (300);
        for (size_t i = 0; i < run.size(); ++i)
            run[i] = (float) (0.8 * std::sin (0.05 * (double) i) + 0.1 * std::sin (1.3 * (double) i));
        auto expected = run;

        // Three runs of 100, so the filter state must carry across calls.
        for (int start = 0; start < 300; start += 100)
            eq.process (run.data() + start, 100, trim);

        for (auto& x : expected)
            x = reference.scoopFilter.process (x);
        for (auto& x : expected)
            x = trim == 0.0f ? 0.0f : x * trim;
        for (auto& x : expected)
            x = reference.cabFilter.process (x);
        EXPECT_EQ (run, expected) << "trim " << trim;
    }
}

TEST (OutputEq, APairGivesEachChannelsOwnSamples)
{
    // Two channels with different settings and inputs, run together in uneven runs: each comes
    // out to the bit as run alone, its filter states included.
    for (float trim : { 1.0f, 0.0f, 0.7f })
    {
        auto left = makeEq (6.0f, 1.0f), right = makeEq (2.0f, 0.3f);
        auto leftAlone = left, rightAlone = right;
        std::vector<float> x0 (257), x1 (257);
        for (size_t i = 0; i < x0.size(); ++i)
        {
            x0[i] = (float) (0.8 * std::sin (0.05 * (double) i) + 0.1 * std::sin (1.3 * (double) i));
            x1[i] = (float) (0.5 * std::sin (0.021 * (double) i + 1.0));
        }
        auto expected0 = x0, expected1 = x1;
        leftAlone.process (expected0.data(), 257, trim);
        rightAlone.process (expected1.data(), 257, trim);

        int start = 0;
        // Uneven runs, one of them a single sample, so a pair call must not assume any run length.
        for (int n : { 1, 37, 2, 100, 64, 53 }) // 257 in all
        {
            vxb::OutputEq::processPair (left, right, x0.data() + start, x1.data() + start, n, trim);
            start += n;
        }
        EXPECT_EQ (x0, expected0) << "trim " << trim;
        EXPECT_EQ (x1, expected1) << "trim " << trim;
        // States are compared as well, so each channel would carry on exactly as if it had run
        // alone.
        EXPECT_EQ (left.cabFilter.z1, leftAlone.cabFilter.z1) << "trim " << trim;
        EXPECT_EQ (right.scoopFilter.z2, rightAlone.scoopFilter.z2) << "trim " << trim;
    }
}
