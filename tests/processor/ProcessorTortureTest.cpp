// Minutes of audio with every control changed at random, the way a restless host and player
// would: nothing may allocate, and the output must stay finite, normal and bounded.
#include "processor/Parameters.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace
{
using gravelo::test::audio::setLayout;

// Audio length in seconds at 48 kHz; sanitizer builds shorten it through the environment.
double tortureSeconds()
{
    // The variable only overrides the default; text that atof cannot read gives 0, which the max
    // raises to one second.
    if (const char* s = std::getenv ("GRAVELO_TORTURE_SECONDS"))
        return std::max (1.0, std::atof (s));
    return 600.0;
}

constexpr double kRates[] = { 8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 384000 };
constexpr int kBlockSizes[] = { 1, 2, 7, 16, 31, 32, 33, 64, 100, 128, 256, 480, 512, 1024, 2048, 4096 };

// Inputs stay within +12 dBFS; with every gain at its maximum the chain's clippers and the
// trims keep the output far below this.
constexpr float kInputPeak = 4.0f;
constexpr float kOutputBound = 64.0f;

// Test signal generator sharing the test's random engine, so one seed fixes the whole run; it
// starts as a 55 Hz sine at 0.5 until pick is first called.
struct Source
{
    std::mt19937& rng;
    int kind = 0;
    double phase = 0.0, hz = 55.0, level = 0.5;

    void pick()
    {
        kind = std::uniform_int_distribution<int> (0, 5) (rng);
        hz = std::uniform_real_distribution<double> (20.0, 4000.0) (rng);
        // Level is kInputPeak times ten to a power drawn from [-4, 0], spread evenly in decibels
        // from 0.0004 up to 4.
        level = kInputPeak * std::pow (10.0, std::uniform_real_distribution<double> (-4.0, 0.0) (rng));
    }

    float next (double fs)
    {
        phase += hz / fs;
        phase -= std::floor (phase);
        switch (kind)
        {
            case 0: return (float) (level * std::sin (6.283185307179586 * phase));
            case 1: return (float) (level * (phase < 0.5 ? 1.0 : -1.0));                           // square
            case 2: return (float) (level * std::uniform_real_distribution<double> (-1, 1) (rng)); // noise
            case 3: return 0.0f;                                                                   // silence
            case 4: return (float) level;                                                          // DC
            // After a wrap the phase is the old phase plus the step minus one, which is below the
            // step, so one sample per period is an impulse: 100 Hz at 48 kHz gives one in 480.
            default: return phase < hz / fs ? (float) level : 0.0f;                                // clicks
        }
    }
};

// Makes one random change: draws 0 to 3 toggle the bypass, the tuner, its muting and the grind
// switch, and 4 to 6, three chances in seven, move a random parameter.
void changeSomething (VextromBassProcessor& proc, std::mt19937& rng)
{
    const auto& infos = gravelo::params::kParams;
    switch (std::uniform_int_distribution<int> (0, 6) (rng))
    {
        case 0: proc.bypassed = ! proc.bypassed; break;
        case 1: proc.tunerOn = ! proc.tunerOn; break;
        case 2: proc.tunerMutes = ! proc.tunerMutes; break;
        case 3:
        {
            auto* p = proc.apvts.getParameter (gravelo::params::id::grindOn);
            p->setValueNotifyingHost (p->getValue() > 0.5f ? 0.0f : 1.0f);
            break;
        }
        default:
        {
            const auto& info = infos[(size_t) std::uniform_int_distribution<int> (0, (int) infos.size() - 1) (rng)];
            auto* p = proc.apvts.getParameter (info.id);
            // Mostly anywhere in the range, sometimes hard to an end.
            const float u = std::uniform_real_distribution<float> (-0.2f, 1.2f) (rng);
            // Drawing from [-0.2, 1.2] and clamping puts about one draw in seven exactly on each
            // end, since 0.2 of the 1.4 width lies beyond each limit.
            p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, u));
        }
    }
}
} // namespace

TEST (ProcessorTorture, RandomControlsRatesAndBlocksForMinutes)
{
    std::mt19937 rng (20261213);
    VextromBassProcessor proc;
    Source source { rng };
    juce::AudioBuffer<float> buffer (2, 4096);
    juce::MidiBuffer midi;

    // Counted in samples at 48 kHz whatever rate is prepared: 600 s gives 28,800,000 samples, so
    // at 384 kHz the run covers far less audio time.
    const auto totalSamples = (long long) (tortureSeconds() * 48000.0);
    long long done = 0, blocks = 0, prepares = 0, allocations = 0;
    int maxBlock = 0, numIn = 1;
    double fs = 48000.0;
    float loudest = 0.0f;

    auto prepare = [&] {
        fs = kRates[std::uniform_int_distribution<int> (0, (int) std::size (kRates) - 1) (rng)];
        maxBlock = kBlockSizes[std::uniform_int_distribution<int> (0, (int) std::size (kBlockSizes) - 1) (rng)];
        numIn = std::uniform_int_distribution<int> (1, 2) (rng);
        setLayout (proc, numIn, 2);
        proc.prepareToPlay (fs, maxBlock);
        ++prepares;
    };
    prepare();

    while (done < totalSamples)
    {
        // Per block, about one in 3001 re-prepares with a new rate, size and input count, one in
        // four changes a control, and one in 201 picks a new source.
        if (std::uniform_int_distribution<int> (0, 3000) (rng) == 0)
            prepare();
        if (std::uniform_int_distribution<int> (0, 3) (rng) == 0)
            changeSomething (proc, rng);
        if (std::uniform_int_distribution<int> (0, 200) (rng) == 0)
            source.pick();

        // Hosts may deliver fewer samples than announced.
        const int n = std::uniform_int_distribution<int> (0, 4) (rng) == 0
            ? std::uniform_int_distribution<int> (0, maxBlock) (rng)
            : maxBlock;
        // Resized outside the counting scope, keeping the existing 4096-sample allocation; n may
        // be 0, and that block still goes through processBlock.
        buffer.setSize (2, n, false, false, true);
        for (int i = 0; i < n; ++i)
        {
            const float x = source.next (fs);
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, numIn == 2 ? -0.5f * x : 0.0f);
        }

        const bool muted = proc.tunerOn && proc.tunerMutes && ! proc.bypassed;
        {
            // Only allocations and frees inside processBlock are counted; a single one in any
            // block fails the final check.
            gravelo::test::ScopedAllocationCount count;
            proc.processBlock (buffer, midi);
            allocations += (long long) (count.allocations() + count.deallocations());
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            const float* y = buffer.getReadPointer (ch);
            for (int i = 0; i < n; ++i)
            {
                const float v = y[i];
                // Subnormals fail as well as infinities and NaNs; FAIL ends the test at the first
                // bad sample, with enough context to find the block.
                if (! std::isfinite (v) || std::fpclassify (v) == FP_SUBNORMAL || std::abs (v) > kOutputBound || (muted && v != 0.0f))
                    FAIL() << "sample " << v << " at block " << blocks << " (fs " << fs << ", n " << n << ", ch " << ch << ", i " << i << ")";
                loudest = std::max (loudest, std::abs (v));
            }
        }
        EXPECT_TRUE (std::isfinite (proc.gainReductionDb.load()) && proc.gainReductionDb.load() >= 0.0f);
        EXPECT_TRUE (std::isfinite (proc.outputPeak.load()));

        done += n;
        ++blocks;
    }

    EXPECT_EQ (allocations, 0);
    // At least one re-prepare beyond the first must have happened, and the output must have
    // reached 0.1 somewhere, so a run that stayed silent throughout fails.
    EXPECT_GT (prepares, 1);
    EXPECT_GT (loudest, 0.1f);
    std::printf ("[ torture  ] %lld blocks, %lld prepares, loudest output %.3f\n", blocks, prepares, loudest);
}
