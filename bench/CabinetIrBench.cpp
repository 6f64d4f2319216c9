// What a cabinet impulse response costs: the convolution alone per host sample (a second-long
// response at 48 kHz, in 32-sample runs as the chain feeds it), and processBlock with CAB on,
// through the built-in cab and through that response, mono and stereo, with its "realtime"
// counter (seconds of audio per CPU second) beside the plain chain's.
#include "dsp/CabinetConvolver.h"
#include "processor/PluginProcessor.h"
#include "support/BassLine.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

// A second of decaying noise, like a cabinet's response (its taps all differ from zero, so
// nothing in the convolution gets a shortcut).
std::vector<float> response (int length, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    std::vector<float> taps ((size_t) length);
    for (int i = 0; i < length; ++i)
        taps[(size_t) i] = noise (rng) * std::exp (-6.9f * (float) i / (float) length);
    return taps;
}

void BM_CabinetConvolution (benchmark::State& state)
{
    const int length = (int) state.range (0);
    const auto taps = response (length, 1);
    const float* channels[] = { taps.data() };
    vxb::CabinetConvolver convolver (channels, 1, length);

    constexpr int kRun = 32;
    std::vector<float> in (kRun), out (kRun);
    for (int i = 0; i < kRun; ++i)
        in[(size_t) i] = (float) std::sin (0.01 * i);
    for (auto _ : state)
    {
        convolver.process (0, in.data(), out.data(), kRun);
        benchmark::DoNotOptimize (out[0]);
    }
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * kRun, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * kRun / kRate, benchmark::Counter::kIsRate);
}

// Argument: 0 the built-in cab, 1 a mono response of a second, 2 a stereo one.
void BM_ProcessBlockWithCabinet (benchmark::State& state)
{
    const int which = (int) state.range (0);
    constexpr int kBlock = 256;

    juce::ScopedJuceInitialiser_GUI juce;
    VextromBassProcessor proc;
    proc.apvts.getParameter ("cab")->setValueNotifyingHost (1.0f);

    juce::TemporaryFile file (".wav");
    if (which > 0)
    {
        juce::AudioBuffer<float> ir (which, (int) kRate);
        for (int ch = 0; ch < which; ++ch)
        {
            const auto taps = response ((int) kRate, 2 + (unsigned) ch);
            ir.copyFrom (ch, 0, taps.data(), (int) kRate);
        }
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.getFile().createOutputStream().release(), kRate, (unsigned) which, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (ir, 0, ir.getNumSamples());
        writer.reset();
        if (proc.loadCabinetIr (file.getFile()).failed())
        {
            state.SkipWithError ("the response did not load");
            return;
        }
    }
    proc.prepareToPlay (kRate, kBlock);

    juce::AudioBuffer<float> source (1, (int) kRate);
    const gravelo::test::BassLine line (kRate, 0.5);
    line.fill (source.getWritePointer (0), source.getNumSamples(), 0);
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    int pos = 0;
    for (auto _ : state)
    {
        buffer.copyFrom (0, 0, source, 0, pos, kBlock);
        proc.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
        pos = pos + 2 * kBlock > source.getNumSamples() ? 0 : pos + kBlock;
    }
    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * kBlock / kRate, benchmark::Counter::kIsRate);
    state.SetLabel (which == 0 ? "built-in cab" : which == 1 ? "1 s mono response"
                                                             : "1 s stereo response");
}
} // namespace

BENCHMARK (BM_CabinetConvolution)->ArgName ("taps")->Arg (32)->Arg (256)->Arg (2048)->Arg (4800)->Arg (48000)->Arg (96000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockWithCabinet)->ArgName ("cab")->DenseRange (0, 2)->Unit (benchmark::kMicrosecond);
