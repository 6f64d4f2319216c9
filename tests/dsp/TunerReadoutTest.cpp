#include "dsp/TunerReadout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
void stepWithout (vxb::TunerReadout& readout, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        readout.step (std::nullopt);
}
} // namespace

TEST (TunerReadout, StartsIdle)
{
    vxb::TunerReadout readout;
    EXPECT_FALSE (readout.isHolding());
    EXPECT_TRUE (readout.noteName().isEmpty());
    stepWithout (readout, 3);
    EXPECT_FALSE (readout.isHolding());
}

TEST (TunerReadout, FirstDetectionShowsAtOnce)
{
    vxb::TunerReadout readout;
    readout.step (41.2f);
    EXPECT_TRUE (readout.isHolding());
    EXPECT_EQ (readout.holdTicks(), 30);
    EXPECT_FLOAT_EQ (readout.hz(), 41.2f);
    EXPECT_EQ (readout.noteName(), "E");
    EXPECT_EQ (readout.octave(), 1);
    EXPECT_NEAR (readout.cents(), -0.145f, 0.05f);
}

TEST (TunerReadout, MedianOfTheLastFiveDetections)
{
    // Different notes each time, so no smoothing: the shown value is the plain median.
    struct Case
    {
        std::vector<float> detections;
        float median;
    };
    const Case cases[] = {
        { { 100.0f, 110.0f }, 110.0f }, // two: the upper of the pair
        { { 110.0f, 100.0f }, 110.0f },
        { { 100.0f, 130.0f, 90.0f }, 100.0f },                      // three: the middle
        { { 90.0f, 100.0f, 130.0f, 82.0f }, 100.0f },               // four: the upper middle
        { { 200.0f, 62.0f, 70.0f, 300.0f, 80.0f, 400.0f }, 80.0f }, // six: the 200 fell out
    };
    for (const auto& c : cases)
    {
        vxb::TunerReadout readout;
        for (const float f : c.detections)
            readout.step (f);
        EXPECT_FLOAT_EQ (readout.hz(), c.median) << "after " << c.detections.size() << " detections";
    }
}

TEST (TunerReadout, RepeatedNoteIsSmoothedNewNoteReplaces)
{
    vxb::TunerReadout readout;
    readout.step (110.0f);
    readout.step (111.0f); // median 111, still A2: 0.4 x 111 + 0.6 x 110
    EXPECT_NEAR (readout.hz(), 110.4f, 1e-4f);
    EXPECT_EQ (readout.noteName(), "A");
    EXPECT_NEAR (readout.cents(), 6.29f, 0.05f); // 1200 log2 (110.4 / 110)

    readout.step (147.0f); // median of three is 111 again: smoothed towards 111
    EXPECT_NEAR (readout.hz(), 0.4f * 111.0f + 0.6f * 110.4f, 1e-4f);

    readout.step (147.0f); // median of four is the upper middle, 147, a D3: shown at once
    EXPECT_FLOAT_EQ (readout.hz(), 147.0f);
    EXPECT_EQ (readout.noteName(), "D");
    EXPECT_EQ (readout.octave(), 3);
}

TEST (TunerReadout, HoldRunsOutAfterThirtyTicks)
{
    vxb::TunerReadout readout;
    readout.step (110.0f);
    stepWithout (readout, 29);
    EXPECT_TRUE (readout.isHolding());
    stepWithout (readout, 1);
    EXPECT_FALSE (readout.isHolding());
    EXPECT_EQ (readout.noteName(), "A"); // the values stay, only no longer held

    // The median starts afresh: a lone 100 Hz is not paired with the old 110 Hz, nor smoothed.
    readout.step (100.0f);
    EXPECT_FLOAT_EQ (readout.hz(), 100.0f);
    EXPECT_EQ (readout.holdTicks(), 30);
}

TEST (TunerReadout, DetectionRestartsTheHold)
{
    vxb::TunerReadout readout;
    readout.step (110.0f);
    stepWithout (readout, 20);
    readout.step (110.0f);
    stepWithout (readout, 29);
    EXPECT_TRUE (readout.isHolding());
}

TEST (TunerReadout, ResetReturnsToIdle)
{
    vxb::TunerReadout readout;
    readout.step (110.0f);
    readout.step (110.0f);
    readout.reset();
    EXPECT_FALSE (readout.isHolding());

    readout.step (109.0f); // neither the median nor the smoothing remembers the 110 Hz
    EXPECT_FLOAT_EQ (readout.hz(), 109.0f);
}

TEST (TunerReadout, NonsenseDetectionCountsAsNone)
{
    vxb::TunerReadout readout;
    readout.step (110.0f);
    readout.step (std::numeric_limits<float>::quiet_NaN());
    readout.step (-5.0f);
    EXPECT_FLOAT_EQ (readout.hz(), 110.0f);
    EXPECT_EQ (readout.holdTicks(), 28);
}
