/*
 * Tests how LevelMeter maps a reading onto its bar, how the reading moves over time, and how it is
 * painted. positionFor takes a linear amplitude for the signal meter and dB for the gain-reduction
 * meter, and returns a position from 0 to 1 over eight segments. setLevel jumps up at once, decays
 * by 0.86 per call, and holds a falling peak on the signal meter only. Painting is checked by
 * pixel alpha in the dark theme, and a counting cached image records how many repaints setLevel
 * asks for.
 */
#include "gui/GuiTestSupport.h"

#include "gui/widgets/LevelMeter.h"

TEST (LevelMeter, SignalLevelMapsOntoEightSegments)
{
    const struct
    {
        // Rows are written as piecewise expressions so each shows its segment. 0.5 is -6.02 dB,
        // giving (−6.02 + 12) / 6 + 5 = 5.997, then / 8 = 0.7496. -30 dB gives (−30 + 36) / 12 + 2
        // = 2.5, then / 8 = 0.3125.
        float amplitude, position;
    } cases[] = {
        { 1.0f, 1.0f },
        { 0.5f, ((20.0f * std::log10 (0.5f) + 12.0f) / 6.0f + 5.0f) / 8.0f }, // about 0.7496
        { 0.001f, 0.0f },                                                     // -60 dB
        { 0.0f, 0.0f },
        { -0.5f, 0.0f },
        { std::pow (10.0f, -30.0f / 20.0f), ((-30.0f + 36.0f) / 12.0f + 2.0f) / 8.0f },
    };

    // Zero and negative amplitudes have no logarithm; like -60 dB, they must come out at the
    // bottom, 0.
    for (auto& c : cases)
        EXPECT_NEAR (LevelMeter::positionFor (c.amplitude, false), c.position, 1.0e-5f) << "amplitude " << c.amplitude;

    // Pins the -6 dB row to a literal, so an error shared by the test's expression and the meter
    // still shows.
    EXPECT_NEAR (LevelMeter::positionFor (0.5f, false), 0.7496f, 1.0e-4f);
}

TEST (LevelMeter, GainReductionMapsOntoItsOwnSegments)
{
    const struct
    {
        // 5 dB gives 4.5 / 8 = 0.5625 and 12.5 dB gives 7.5 / 8 = 0.9375. 15 dB and above reach
        // the top. NaN and values at or below zero read 0.
        float db, position;
    } cases[] = {
        { 5.0f, 0.5625f },
        { 20.0f, 1.0f },
        { 15.0f, 1.0f },
        { -1.0f, 0.0f },
        { 0.0f, 0.0f },
        { 12.5f, 0.9375f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (auto& c : cases)
        EXPECT_NEAR (LevelMeter::positionFor (c.db, true), c.position, 1.0e-6f) << c.db << " dB";
}

TEST (LevelMeter, RisesAtOnceFallsByPoint86AndHoldsItsPeakFor30Updates)
{
    LevelMeter meter (false);
    meter.setLevel (1.0f);
    // level and peak are public fields, read directly after each update.
    ASSERT_FLOAT_EQ (meter.level, 1.0f);
    ASSERT_FLOAT_EQ (meter.peak, 1.0f);

    float expected = 1.0f;

    for (int update = 1; update <= 30; ++update)
    {
        meter.setLevel (0.0f);
        // Each silent update multiplies the level by 0.86, so after 30 updates it is 0.86^30,
        // about 0.011.
        expected *= 0.86f;
        EXPECT_NEAR (meter.level, expected, 1.0e-6f);
        // The peak stays at 1.0 for all 30 updates while the level falls.
        EXPECT_FLOAT_EQ (meter.peak, 1.0f) << "update " << update;
    }

    meter.setLevel (0.0f);
    // Once the hold ends, the peak falls by a fixed 0.015 per update: 0.985, then 0.970.
    EXPECT_NEAR (meter.peak, 0.985f, 1.0e-6f);
    meter.setLevel (0.0f);
    EXPECT_NEAR (meter.peak, 0.970f, 1.0e-6f);

    // A new, higher reading takes the peak and restarts the hold.
    meter.setLevel (1.0f);
    // A higher reading sets holdCount back to 30.
    EXPECT_EQ (meter.holdCount, 30);
}

TEST (LevelMeter, GainReductionMeterKeepsNoPeak)
{
    LevelMeter meter (true);
    meter.setLevel (20.0f);
    meter.setLevel (0.0f);
    // 20 dB is the top, 1.0, and one silent update leaves 0.86 of it, as on the signal meter.
    EXPECT_NEAR (meter.level, 0.86f, 1.0e-6f);
    // The reduction meter records no peak even after a full-scale reading.
    EXPECT_FLOAT_EQ (meter.peak, 0.0f);
}

TEST (LevelMeter, PaintsLevelFromTheBottomReductionFromTheTopAndPeakOnlyWellAboveTheBar)
{
    gLightMode = false;
    // Alpha values expected in the dark theme for the empty track, the bar and the peak marker.
    constexpr juce::uint8 kTrack = 0x24, kBar = 0xff, kPeak = 0xcc;

    // Sets level and peak directly, bypassing setLevel's ballistics, so the 8 × 100 snapshot shows
    // exactly those values.
    auto paintAt = [] (bool gr, float level, float peak) {
        LevelMeter meter (gr);
        meter.setSize (8, 100);
        meter.level = level;
        meter.peak = peak;
        return guitest::snapshot (meter);
    };

    auto level = paintAt (false, 0.5f, 0.0f);
    // A signal bar at 0.5 fills rows 50 to 99 from the bottom, so row 75 is bar and row 25 is
    // track.
    EXPECT_EQ (level.getPixelAt (4, 75).getAlpha(), kBar);
    EXPECT_EQ (level.getPixelAt (4, 25).getAlpha(), kTrack);

    auto reduction = paintAt (true, 0.3f, 0.2f);
    // The reduction bar grows from the top: 0.3 covers rows 0 to 29, so row 15 is bar and row 60
    // is track.
    EXPECT_EQ (reduction.getPixelAt (4, 15).getAlpha(), kBar);
    EXPECT_EQ (reduction.getPixelAt (4, 60).getAlpha(), kTrack);
    EXPECT_EQ (reduction.getPixelAt (4, 80).getAlpha(), kTrack) << "no peak marker on the reduction meter";

    // Bar top at 50 units: a peak at 52 is too close to show, one at 54 shows (rows 46..47,
    // 0xcc over the track).
    EXPECT_EQ (paintAt (false, 0.5f, 0.52f).getPixelAt (4, 48).getAlpha(), kTrack);
    // The 0xcc marker composes over the 0x24 track as 0xcc + 0x24 × (255 − 0xcc) / 255, which is
    // 0x24 × 51 / 255 on top of 0xcc.
    EXPECT_EQ (paintAt (false, 0.5f, 0.54f).getPixelAt (4, 46).getAlpha(), kPeak + kTrack * 51 / 255);
}

namespace
{
// Counts the repaints a component asks for (JUCE tells a component's cached image first).
struct RepaintCounter : public juce::CachedComponentImage
{
    // Points at the test's local counter, which outlives the image because the image is removed
    // before the test returns.
    int* count;
    explicit RepaintCounter (int* c) : count (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++*count;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++*count;
        return true;
    }
    void releaseResources() override {}
};
} // namespace

TEST (LevelMeter, RepaintsOnlyWhenTheDrawingMoves)
{
    LevelMeter meter (false);
    meter.setSize (12, 66);
    meter.setVisible (true); // hidden components ask for nothing
    int repaints = 0;
    // The meter owns this image from here and deletes it when it is replaced by nullptr at the
    // end.
    meter.setCachedComponentImage (new RepaintCounter (&repaints));
    // Reset after installing, so only repaints caused by setLevel are counted.
    repaints = 0;

    for (int i = 0; i < 100; ++i)
        meter.setLevel (0.0f); // silence: nothing to draw, nothing to repaint
    // With level and peak already at zero, a silent reading changes nothing drawn.
    EXPECT_EQ (repaints, 0);

    meter.setLevel (1.0f);
    // A jump to full scale asks for exactly one repaint.
    EXPECT_EQ (repaints, 1);

    // Falling back to silence repaints while the bar visibly shrinks, then stops for good.
    repaints = 0;
    for (int i = 0; i < 2000; ++i)
        meter.setLevel (0.0f);
    // Over 20 repaints while the bar decays and the held peak falls.
    EXPECT_GT (repaints, 20);
    const int settled = repaints;
    for (int i = 0; i < 1000; ++i)
        meter.setLevel (0.0f);
    // Once nothing drawn moves any more, further silent updates ask for no repaint.
    EXPECT_EQ (repaints, settled);
    meter.setCachedComponentImage (nullptr);
}
