#include "dsp/Kernels.h"
#include "dsp/PolyphaseOversampler.h"

#include "support/KernelIsas.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

// The oversampler's block kernels held against juce::dsp::Oversampling with the same stages:
// the same samples to the bit, up and down, on every instruction set this machine runs.

using gravelo::test::availableIsas;
using vxb::kernels::Isa;

namespace
{
using Oversampling = juce::dsp::Oversampling<float>;
constexpr vxb::PolyphaseOversampler::Stage kFirst { 0.05f, -90.0f, 0.06f, -75.0f };
constexpr vxb::PolyphaseOversampler::Stage kSecond { 0.10f, -80.0f, 0.12f, -65.0f };
constexpr int kMaxRun = 64;

std::unique_ptr<Oversampling> makeJuceOversampler (int channels)
{
    auto os = std::make_unique<Oversampling> ((size_t) channels);
    os->clearOversamplingStages();
    for (const auto& s : { kFirst, kSecond })
        os->addOversamplingStage (Oversampling::filterHalfBandPolyphaseIIR, s.widthUp, s.attenuationUpDb, s.widthDown,
                                  s.attenuationDownDb);
    os->setUsingIntegerLatency (false);
    os->initProcessing (kMaxRun);
    return os;
}

// Low notes and a bright partial, then silence long enough for the filters' states to decay
// to where they snap to zero; the sides differ so that mixed-up channels show.
float input (int ch, int i)
{
    if (i >= 3000)
        return 0.0f;
    return (float) ((0.7 - 0.2 * ch) * std::sin (0.013 * i + ch) + 0.25 * std::sin (0.9 * i));
}

// Something nonlinear between up and down, as the amp is.
float shape (float x)
{
    return std::tanh (2.5f * x);
}

struct Outcome
{
    int mismatchedUp = 0, mismatchedDown = 0;
};

// Runs both over the same runs (lengths cycled) and counts samples that differ at all.
Outcome compare (int channels, const std::vector<int>& runs, int total, int resetAt = -1)
{
    auto reference = makeJuceOversampler (channels);
    vxb::PolyphaseOversampler ours;
    ours.prepare (channels, kMaxRun, kFirst, kSecond);

    juce::AudioBuffer<float> a (channels, kMaxRun), b (channels, kMaxRun);
    Outcome o;
    size_t r = 0;
    for (int start = 0; start < total;)
    {
        const int n = std::min (runs[r++ % runs.size()], total - start);
        if (resetAt >= 0 && start >= resetAt && start - n < resetAt)
        {
            reference->reset();
            ours.reset();
        }
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                a.setSample (ch, i, input (ch, start + i));
        b.makeCopyOf (a, true);

        juce::dsp::AudioBlock<float> block (a.getArrayOfWritePointers(), (size_t) channels, (size_t) n);
        auto up = reference->processSamplesUp (block);
        float* const* ourUp = ours.processUp (b.getArrayOfWritePointers(), channels, n);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 4 * n; ++i)
            {
                float* x = up.getChannelPointer ((size_t) ch);
                o.mismatchedUp += x[i] != ourUp[ch][i];
                x[i] = shape (x[i]);
                ourUp[ch][i] = shape (ourUp[ch][i]);
            }
        reference->processSamplesDown (block);
        ours.processDown (b.getArrayOfWritePointers(), channels, n);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                o.mismatchedDown += a.getSample (ch, i) != b.getSample (ch, i);
        start += n;
    }
    return o;
}
} // namespace

TEST (PolyphaseOversampler, MatchesJucesOversamplerToTheBit)
{
    // Runs from single samples (shorter than the kernels' pipeline) to the longest prepared, for
    // one and two channels, into the silence where JUCE snaps decayed states to zero.
    struct Case
    {
        const char* name;
        std::vector<int> runs;
    };
    const Case cases[] = {
        { "32-sample runs", { 32 } },
        { "uneven runs", { 1, 2, 3, 5, 17, 31, 33, 64, 4 } },
        { "single samples", { 1 } },
    };
    const auto best = vxb::kernels::bestIsa();
    for (Isa isa : availableIsas())
    {
        vxb::kernels::select (isa);
        for (const auto& c : cases)
            for (int channels : { 1, 2 })
            {
                const auto o = compare (channels, c.runs, 8000);
                EXPECT_EQ (o.mismatchedUp, 0) << c.name << ", " << channels << " channel(s), isa " << (int) isa;
                EXPECT_EQ (o.mismatchedDown, 0) << c.name << ", " << channels << " channel(s), isa " << (int) isa;
            }
    }
    vxb::kernels::select (best);
}

TEST (PolyphaseOversampler, ResetStartsBothFromSilence)
{
    const auto o = compare (2, { 32, 7 }, 4000, 1500);
    EXPECT_EQ (o.mismatchedUp, 0);
    EXPECT_EQ (o.mismatchedDown, 0);
}

TEST (PolyphaseOversampler, ACopiedChannelCarriesOnAsIfItHadRun)
{
    // Channel 0 alone for a while, then channel 1 takes its state and both run the same input:
    // channel 1 must be exactly channel 0, and both exactly a two-channel run from the start.
    vxb::PolyphaseOversampler shared, both;
    shared.prepare (2, 32, kFirst, kSecond);
    both.prepare (2, 32, kFirst, kSecond);
    juce::AudioBuffer<float> a (2, 32), b (2, 32);
    for (int start = 0; start < 3200; start += 32)
    {
        const bool parted = start >= 1600;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 32; ++i)
                a.setSample (ch, i, input (0, start + i));
        b.makeCopyOf (a, true);
        if (start == 1600)
            shared.copyChannel (0, 1);
        const int channels = parted ? 2 : 1;
        for (auto [os, buffer, count] : { std::tuple { &shared, &a, channels }, std::tuple { &both, &b, 2 } })
        {
            float* const* up = os->processUp (buffer->getArrayOfWritePointers(), count, 32);
            for (int ch = 0; ch < count; ++ch)
                for (int i = 0; i < 128; ++i)
                    up[ch][i] = shape (up[ch][i]);
            os->processDown (buffer->getArrayOfWritePointers(), count, 32);
        }
        for (int i = 0; i < 32; ++i)
        {
            ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << "at " << start + i;
            if (parted)
            {
                ASSERT_EQ (a.getSample (1, i), b.getSample (1, i)) << "at " << start + i;
            }
        }
    }
}

// The latency it reports is JUCE's for the same stages (which JUCE measures from the phase of
// the combined filters near DC), and an impulse through the round trip peaks there.
TEST (PolyphaseOversampler, ReportsTheLatencyJucesOversamplerMeasures)
{
    vxb::PolyphaseOversampler os;
    os.prepare (1, kMaxRun, kFirst, kSecond);
    const auto juceOs = makeJuceOversampler (1);
    EXPECT_NEAR (os.latencyInSamples(), juceOs->getLatencyInSamples(), 1e-4);

    // A slow bump (well inside the pass band) comes out shifted by the latency.
    std::vector<float> in (kMaxRun), out (kMaxRun);
    for (int i = 0; i < kMaxRun; ++i)
        in[(size_t) i] = (float) std::exp (-0.5 * std::pow ((i - 20.0) / 4.0, 2.0));
    const float* inPtr[] = { in.data() };
    float* outPtr[] = { out.data() };
    os.processUp (inPtr, 1, kMaxRun);
    os.processDown (outPtr, 1, kMaxRun);
    double centre = 0.0, weight = 0.0;
    for (int i = 0; i < kMaxRun; ++i)
    {
        centre += i * (double) out[(size_t) i];
        weight += out[(size_t) i];
    }
    EXPECT_NEAR (centre / weight - 20.0, os.latencyInSamples(), 0.05);
}
