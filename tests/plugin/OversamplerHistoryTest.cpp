#include "plugin/OversamplerHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The one-channel twin of the oversampler and its history hand over to the two-channel
// oversampler: afterwards both channels of the latter go on exactly (or, after a long run,
// all but exactly) as the twin does.

namespace
{
using Oversampling = juce::dsp::Oversampling<float>;
constexpr int kRun = 32;

std::unique_ptr<Oversampling> makeOversampler (int channels)
{
    auto os = std::make_unique<Oversampling> ((size_t) channels);
    os->clearOversamplingStages();
    os->addOversamplingStage (Oversampling::filterHalfBandPolyphaseIIR, 0.05f, -90.0f, 0.06f, -75.0f);
    os->addOversamplingStage (Oversampling::filterHalfBandPolyphaseIIR, 0.10f, -80.0f, 0.12f, -65.0f);
    os->setUsingIntegerLatency (false);
    os->initProcessing (kRun);
    return os;
}

float input (int i)
{
    return (float) (0.7 * std::sin (0.031 * i) + 0.2 * std::sin (0.47 * i + 1.0));
}

// What the chain does between up and down, for the test: something nonlinear.
float shape (float x)
{
    return std::tanh (3.0f * x);
}

// Runs `runs` runs through the twin with the history recording them, hands over, then runs
// both the twin and the two-channel oversampler on; the largest difference after the handover.
float differenceAfterHandover (int runs)
{
    auto twin = makeOversampler (1);
    auto pair = makeOversampler (2);
    OversamplerHistory history;
    history.prepare (kRun);

    juce::AudioBuffer<float> one (1, kRun), two (2, kRun);
    int i = 0;
    auto fill = [&i] (juce::AudioBuffer<float>& b) {
        for (int k = 0; k < kRun; ++k)
            for (int ch = 0; ch < b.getNumChannels(); ++ch)
                b.setSample (ch, k, input (i + k));
    };
    auto through = [] (Oversampling& os, juce::AudioBuffer<float>& b, OversamplerHistory* record) {
        juce::dsp::AudioBlock<float> block (b);
        auto up = os.processSamplesUp (block);
        for (size_t ch = 0; ch < up.getNumChannels(); ++ch)
            for (size_t k = 0; k < up.getNumSamples(); ++k)
                up.setSample ((int) ch, (int) k, shape (up.getSample ((int) ch, (int) k)));
        if (record != nullptr)
            record->record (b.getReadPointer (0), up.getChannelPointer (0), b.getNumSamples());
        os.processSamplesDown (block);
    };

    for (int r = 0; r < runs; ++r, i += kRun)
    {
        fill (one);
        through (*twin, one, &history);
    }
    history.replayInto (*pair);

    float worst = 0.0f;
    for (int r = 0; r < 50; ++r, i += kRun)
    {
        fill (one);
        fill (two);
        through (*twin, one, nullptr);
        through (*pair, two, nullptr);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < kRun; ++k)
                worst = std::max (worst, std::abs (two.getSample (ch, k) - one.getSample (0, k)));
    }
    return worst;
}
} // namespace

TEST (OversamplerHistory, HandsOverExactlyWhileItReachesBackToTheReset)
{
    EXPECT_EQ (differenceAfterHandover (0), 0.0f);
    EXPECT_EQ (differenceAfterHandover (5), 0.0f);
    EXPECT_EQ (differenceAfterHandover (OversamplerHistory::kLength / kRun), 0.0f);
}

TEST (OversamplerHistory, LongerRunsHandOverWithinRounding)
{
    // The filters have forgotten what came before the history long since.
    EXPECT_LT (differenceAfterHandover (200), 1e-6f);
}
