// Cost of each stage of the chain on its own, per host sample, over 32-sample sub-blocks at
// 48 kHz: the 4x oversampler (JUCE's and the block kernels), the amp and grind channels at 4x,
// the compressor and the output EQ. "per_sample" is CPU time per host sample of all channels.
#include "dsp/AmpChannel.h"
#include "dsp/Compressor.h"
#include "dsp/GrindChannel.h"
#include "dsp/Kernels.h"
#include "dsp/OutputEq.h"
#include "dsp/PolyphaseOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int kRun = 32;
constexpr double kRate = 48000.0;
constexpr vxb::PolyphaseOversampler::Stage kFirst { 0.05f, -90.0f, 0.06f, -75.0f };
constexpr vxb::PolyphaseOversampler::Stage kSecond { 0.10f, -80.0f, 0.12f, -65.0f };

void fill (float* x, int n, int channel)
{
    for (int i = 0; i < n; ++i)
        x[i] = (float) (0.3 * std::sin (0.0072 * i + channel) + 0.05 * std::sin (0.31 * i));
}

// The same input for every pass (a stage run in place on its own output would drift into
// silence or saturation), copied in at a cost far below any stage's.
struct Input
{
    juce::AudioBuffer<float> source, work;

    Input (int channels, int n) : source (channels, n), work (channels, n)
    {
        for (int ch = 0; ch < channels; ++ch)
            fill (source.getWritePointer (ch), n, ch);
    }

    float* const* fresh() noexcept
    {
        work.makeCopyOf (source, true);
        return work.getArrayOfWritePointers();
    }
};

void perSample (benchmark::State& state, int channels)
{
    // CPU seconds per host sample (of all channels), printed with an SI prefix (n = ns).
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * kRun,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel (channels == 1 ? "mono" : "stereo");
}

// Arguments: channels, instruction set (-1: JUCE's own oversampler).
void BM_Oversampler (benchmark::State& state)
{
    const int channels = (int) state.range (0);
    const int isa = (int) state.range (1);
    juce::ScopedNoDenormals noDenormals;
    Input input (channels, kRun);
    auto& buffer = input.work;

    if (isa < 0)
    {
        juce::dsp::Oversampling<float> os ((size_t) channels);
        os.clearOversamplingStages();
        for (const auto& s : { kFirst, kSecond })
            os.addOversamplingStage (juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, s.widthUp, s.attenuationUpDb,
                                     s.widthDown, s.attenuationDownDb);
        os.initProcessing (kRun);
        for (auto _ : state)
        {
            juce::dsp::AudioBlock<float> block (input.fresh(), (size_t) channels, (size_t) kRun);
            os.processSamplesUp (block);
            os.processSamplesDown (block);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[kRun - 1]);
        }
    }
    else
    {
        const auto before = vxb::kernels::select ((vxb::kernels::Isa) isa);
        vxb::PolyphaseOversampler os;
        os.prepare (channels, kRun, kFirst, kSecond);
        for (auto _ : state)
        {
            os.processUp (input.fresh(), channels, kRun);
            os.processDown (buffer.getArrayOfWritePointers(), channels, kRun);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[kRun - 1]);
        }
        vxb::kernels::select (before);
    }
    perSample (state, channels);
}

// Arguments: channels, grind on, instruction set.
void BM_Voices (benchmark::State& state)
{
    const int channels = (int) state.range (0);
    const bool grind = state.range (1) != 0;
    const auto isa = (vxb::kernels::Isa) state.range (2);
    const auto& kernels = vxb::kernels::tableFor (isa);
    if (kernels.isa != isa)
    {
        state.SkipWithError ("this processor does not run that instruction set");
        return;
    }
    vxb::AmpChannel amps[2];
    vxb::GrindChannel grinds[2];
    for (int ch = 0; ch < 2; ++ch)
    {
        amps[ch].sampleRate = grinds[ch].sampleRate = 4 * kRate;
        amps[ch].setParams ({});
        grinds[ch].setParams ({ 6.0f, 300.0f, 5.0f, 5.0f, 4.0f });
    }
    juce::ScopedNoDenormals noDenormals;
    Input input (2, 4 * kRun);
    for (auto _ : state)
    {
        kernels.voices (amps, grinds, input.fresh(), channels, 4 * kRun, grind);
        benchmark::DoNotOptimize (input.work.getReadPointer (0)[0]);
    }
    perSample (state, channels);
}

void BM_Compressor (benchmark::State& state)
{
    const int channels = (int) state.range (0);
    vxb::Compressor comp;
    comp.prepare (kRate);
    comp.setAmount (5.0f);
    juce::ScopedNoDenormals noDenormals;
    Input input (2, kRun);
    for (auto _ : state)
    {
        float* const* x = input.fresh();
        float gr = 0.0f, peak = 0.0f;
        comp.process (x[0], channels > 1 ? x[1] : nullptr, kRun, gr, peak);
        benchmark::DoNotOptimize (peak);
    }
    perSample (state, channels);
}

void BM_OutputEq (benchmark::State& state)
{
    const int channels = (int) state.range (0);
    vxb::OutputEq eqs[2];
    for (auto& eq : eqs)
    {
        eq.sampleRate = kRate;
        eq.set (2.0f, 1.0f);
    }
    juce::ScopedNoDenormals noDenormals;
    Input input (2, kRun);
    for (auto _ : state)
    {
        float* const* x = input.fresh();
        for (int ch = 0; ch < channels; ++ch)
            eqs[ch].process (x[ch], kRun, 0.9f);
        benchmark::DoNotOptimize (x[0][0]);
    }
    perSample (state, channels);
}
} // namespace

BENCHMARK (BM_Oversampler)->ArgNames ({ "ch", "isa" })->ArgsProduct ({ { 1, 2 }, { -1, 0, 1, 2, 3, 4 } });
BENCHMARK (BM_Voices)->ArgNames ({ "ch", "grind", "isa" })->ArgsProduct ({ { 1, 2 }, { 1, 0 }, { 0, 1, 2, 3, 4 } });
BENCHMARK (BM_Compressor)->ArgNames ({ "ch" })->Arg (1)->Arg (2);
BENCHMARK (BM_OutputEq)->ArgNames ({ "ch" })->Arg (1)->Arg (2);
