#include "dsp/PitchDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr int kBlockSize = 480;

// A phase-continuous sine pushed in device-sized blocks, as processBlock would.
struct SineFeeder
{
    double fs = 48000.0;
    double hz = 110.0;
    float amplitude = 0.5f;
    double phase = 0.0;

    void pushSamples (vxb::PitchDetector& detector, long count)
    {
        std::vector<float> block (kBlockSize);
        while (count > 0)
        {
            const int n = static_cast<int> (std::min<long> (count, kBlockSize));
            for (int i = 0; i < n; ++i)
            {
                block[static_cast<size_t> (i)] = amplitude * static_cast<float> (std::sin (phase));
                phase = std::fmod (phase + kTwoPi * hz / fs, kTwoPi);
            }
            detector.push (block.data(), n);
            count -= n;
        }
    }

    // Enough input for `decimated` samples to reach the queue at decimation R.
    void pushDecimated (vxb::PitchDetector& detector, long decimated, int r) { pushSamples (detector, decimated * r); }
    void pushSeconds (vxb::PitchDetector& detector, double seconds) { pushSamples (detector, std::lround (seconds * fs)); }
};

std::optional<float> estimateOf (double fs, double hz, float amplitude = 0.5f, double seconds = 0.5)
{
    vxb::PitchDetector detector;
    detector.prepare (fs);
    SineFeeder feeder { fs, hz, amplitude };
    feeder.pushSeconds (detector, seconds);
    return detector.analyse();
}
} // namespace

TEST (PitchDetector, EstimatesPureTones)
{
    struct Case
    {
        double fs, hz, tolerance;
    };
    const Case cases[] = {
        { 48000.0, 110.0, 0.02 },  // A string
        { 48000.0, 30.87, 0.001 }, // low B of a five-string
        { 48000.0, 41.2, 0.005 },  // low E
        { 44100.0, 110.0, 0.02 },  // R = 7, 6300 Hz
        { 96000.0, 98.0, 0.02 },   // R = 16
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz at " << c.fs);
        const auto f = estimateOf (c.fs, c.hz);
        ASSERT_TRUE (f.has_value());
        EXPECT_NEAR (*f, c.hz, c.tolerance);
    }
}

TEST (PitchDetector, PeriodsOutsideTheLagRange)
{
    // 20 Hz: its period (300 lags at 6 kHz) is beyond the longest lag searched.
    EXPECT_FALSE (estimateOf (48000.0, 20.0).has_value());

    // 700 Hz: its period (8.57 lags) is below the shortest lag (11), so the second period is found.
    // (The parabola through a 17-lag dip reads about 0.6 Hz sharp.)
    const auto f = estimateOf (48000.0, 700.0);
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 350.0, 1.0);
}

TEST (PitchDetector, AntiAliasFilterKeepsHighTonesOut)
{
    // Kept one in eight, 5800 Hz would fold down to 200 Hz; the 1 kHz low-pass takes it below the
    // level threshold instead.
    EXPECT_FALSE (estimateOf (48000.0, 5800.0).has_value());
}

TEST (PitchDetector, QuietSignalsGiveNothing)
{
    EXPECT_FALSE (estimateOf (48000.0, 110.0, 0.0f).has_value());
    EXPECT_FALSE (estimateOf (48000.0, 110.0, 0.0025f).has_value());

    const auto justAbove = estimateOf (48000.0, 110.0, 0.0035f);
    ASSERT_TRUE (justAbove.has_value());
    EXPECT_NEAR (*justAbove, 110.0, 0.02);
}

TEST (PitchDetector, NeedsAFullWindowSincePrepare)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    SineFeeder feeder;
    feeder.pushDecimated (detector, vxb::PitchDetector::kWindowSize - 1, 8);
    EXPECT_FALSE (detector.analyse().has_value());

    feeder.pushDecimated (detector, 1, 8);
    const auto f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 110.0, 0.05); // the filter's start-up transient is still in the window
}

TEST (PitchDetector, DecimationFollowsTheHostRate)
{
    struct Case
    {
        double fs;
        int r;
    };
    const Case cases[] = {
        { 48000.0, 8 },
        { 44100.0, 7 },
        { 96000.0, 16 },
        { 192000.0, 32 },
        { 8000.0, 1 }, // 1.33 rounds to 1
        { 9000.0, 2 }, // 1.5 rounds up to 2
        { 3000.0, 1 }, // 0.5 rounds to 1
        { 0.0, 1 },
        { -48000.0, 1 },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
    };
    for (const auto& c : cases)
    {
        vxb::PitchDetector detector;
        detector.prepare (c.fs);
        EXPECT_EQ (detector.getDecimation(), c.r) << "fs " << c.fs;
    }
}

TEST (PitchDetector, UnusableRatesGiveNothing)
{
    for (const double fs : { 0.0, -48000.0, std::numeric_limits<double>::infinity() })
    {
        vxb::PitchDetector detector;
        detector.prepare (fs);
        SineFeeder feeder { 48000.0, 110.0 };
        feeder.pushSeconds (detector, 0.5);
        EXPECT_FALSE (detector.analyse().has_value()) << "fs " << fs;
    }
}

TEST (PitchDetector, LowRateWithoutDecimation)
{
    // 8 kHz keeps every sample: the lags follow the 8 kHz rate.
    const auto f = estimateOf (8000.0, 82.4);
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 82.4, 0.05);
}

TEST (PitchDetector, FullQueueDropsNewSamplesWithoutBlocking)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    SineFeeder low { 48000.0, 110.0 };
    low.pushDecimated (detector, vxb::PitchDetector::kQueueCapacity + 500, 8); // overfills the queue

    // While nobody reads, a different tone must not displace what is queued.
    SineFeeder high { 48000.0, 220.0 };
    high.pushSeconds (detector, 1.0);
    auto f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 110.0, 0.02);

    // Once drained, the queue takes samples again.
    high.pushSeconds (detector, 0.5);
    f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 220.0, 0.2); // a 27-lag period reads about 0.13 Hz sharp
}

TEST (PitchDetector, WindowStaysContiguousAcrossTheQueueWrap)
{
    struct Case
    {
        const char* name;
        long first, second; // decimated samples queued before the first and the second analysis
    };
    const Case cases[] = {
        { "two short runs", 7000, 2000 },      // 1192 before the wrap, 808 after
        { "long run then short", 5000, 3500 }, // 3192 before the wrap, 308 after
        { "short run then long", 7800, 2600 }, // 392 before the wrap, 2208 after
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vxb::PitchDetector detector;
        detector.prepare (48000.0);
        SineFeeder feeder { 48000.0, 73.42 }; // D string
        feeder.pushDecimated (detector, c.first, 8);
        ASSERT_TRUE (detector.analyse().has_value());

        feeder.pushDecimated (detector, c.second, 8);
        const auto f = detector.analyse();
        ASSERT_TRUE (f.has_value());
        EXPECT_NEAR (*f, 73.42, 0.02);
    }
}

TEST (PitchDetector, WindowAndQueueKeepTheirContentBetweenAnalyses)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    SineFeeder feeder { 48000.0, 110.0 };
    feeder.pushSeconds (detector, 0.5);
    const auto first = detector.analyse();
    ASSERT_TRUE (first.has_value());

    // Nothing new queued (tuner off for a while): the same window gives the same estimate.
    const auto again = detector.analyse();
    ASSERT_TRUE (again.has_value());
    EXPECT_EQ (*again, *first);
}

TEST (PitchDetector, ClearedWindowNeedsAFullWindowOfNewSamples)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    SineFeeder before { 48000.0, 110.0 };
    before.pushSeconds (detector, 0.5);
    ASSERT_TRUE (detector.analyse().has_value());

    // The tuner is shown again: what it heard before must not come back.
    detector.clearWindow();
    EXPECT_FALSE (detector.analyse().has_value());

    SineFeeder after { 48000.0, 146.83 };
    after.pushDecimated (detector, vxb::PitchDetector::kWindowSize - 1, 8);
    EXPECT_FALSE (detector.analyse().has_value());
    after.pushSeconds (detector, 0.2);
    const auto f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 146.83, 0.05);
}

TEST (PitchDetector, PrepareDiscardsEverythingQueuedOrWindowedBefore)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    SineFeeder old { 48000.0, 110.0 };
    old.pushSeconds (detector, 0.5);
    ASSERT_TRUE (detector.analyse().has_value());

    // Restart with samples still queued: neither they nor the window count any more.
    old.pushSeconds (detector, 0.5);
    detector.prepare (44100.0);
    EXPECT_FALSE (detector.analyse().has_value());

    SineFeeder fresh { 44100.0, 146.83 }; // G string, at the new rate
    fresh.pushDecimated (detector, vxb::PitchDetector::kWindowSize - 1, 7);
    EXPECT_FALSE (detector.analyse().has_value());
    fresh.pushSeconds (detector, 0.2);
    const auto f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 146.83, 0.05);
}

TEST (PitchDetector, RecoversFromNonFiniteInput)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    detector.push (bad, 2);

    SineFeeder feeder;
    feeder.pushSeconds (detector, 0.5);
    const auto f = detector.analyse();
    ASSERT_TRUE (f.has_value());
    EXPECT_NEAR (*f, 110.0, 0.02);
}

// The audio side pushes (and now and then restarts at another rate) while the message side
// analyses. Each restart switches between 48 and 44.1 kHz with a 110 Hz tone at the new rate, so a
// window mixing samples from two restarts, or analysed at the wrong rate, reads far from 110 Hz.
TEST (PitchDetectorConcurrency, PushPrepareAndAnalyseOnTwoThreads)
{
    vxb::PitchDetector detector;
    detector.prepare (48000.0);

    constexpr int kRounds = 1200;
    constexpr int kRoundsPerRestart = 100;
    constexpr int kMaxRoundsAhead = 4; // 4 x 2400 input samples stay well below the queue's capacity

    std::atomic<int> consumerTicks { 0 };
    std::atomic<bool> producerDone { false };

    std::thread producer ([&] {
        SineFeeder feeder { 48000.0, 110.0 };
        // Flow control, so the queue never overflows (a drop would break the tone): before round r,
        // an analysis that started after round r - kMaxRoundsAhead was pushed must have finished.
        std::array<int, kMaxRoundsAhead> ticksAfterRound;
        ticksAfterRound.fill (-2);

        for (int round = 0; round < kRounds; ++round)
        {
            auto& ticksSeen = ticksAfterRound[static_cast<size_t> (round % kMaxRoundsAhead)];
            while (consumerTicks.load() < ticksSeen + 2)
                std::this_thread::yield();

            if (round > 0 && round % kRoundsPerRestart == 0)
            {
                feeder.fs = feeder.fs == 48000.0 ? 44100.0 : 48000.0;
                detector.prepare (feeder.fs);
            }
            feeder.pushSamples (detector, 2400);
            ticksSeen = consumerTicks.load();
        }
        producerDone = true;
    });

    int estimates = 0;
    float worstError = 0.0f;
    while (! producerDone.load())
    {
        if (const auto f = detector.analyse())
        {
            ++estimates;
            worstError = std::max (worstError, std::abs (*f - 110.0f));
        }
        ++consumerTicks;
    }
    producer.join();

    EXPECT_GT (estimates, 100);
    EXPECT_LT (worstError, 0.1f); // a restart's filter transient costs up to about 0.05 Hz; a mixed window, Hz
}
