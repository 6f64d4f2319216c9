// Full-chain processBlock cost. The "realtime" counter is seconds of audio processed per
// CPU second (higher is better).
#include "processor/PluginProcessor.h"
#include "support/BassLine.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Every channel gets the same bass line, shifted by ch times secondSideOffset(), so channel 0
// starts at offset 0 and a second input channel carries a shifted copy.
void fillBassLine (juce::AudioBuffer<float>& source, double fs)
{
    const gravelo::test::BassLine line (fs, 0.5);
    for (int ch = 0; ch < source.getNumChannels(); ++ch)
        line.fill (source.getWritePointer (ch), source.getNumSamples(), ch * line.secondSideOffset());
}

void BM_ProcessBlock (benchmark::State& state)
{
    const double fs = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    const int numIn = (int) state.range (2);
    // Any nonzero fourth argument turns grind on; the registered runs pass only 1 and 0.
    const bool grindOn = state.range (3) != 0;

    // Declared before the processor, so JUCE stays initialised until the processor is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    VextromBassProcessor proc;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (numIn));
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout is set before prepareToPlay, so the processor is prepared for the chosen input
    // channel count.
    proc.setBusesLayout (layout);
    // Without a "grindOn" parameter the run keeps the default and still labels itself by the
    // argument.
    if (auto* p = proc.apvts.getParameter ("grindOn"))
        p->setValueNotifyingHost (grindOn ? 1.0f : 0.0f);
    proc.prepareToPlay (fs, blockSize);

    // One second of input, replayed block by block.
    juce::AudioBuffer<float> source (numIn, (int) fs);
    fillBassLine (source, fs);
    // Only the first numIn channels are refilled each block; on mono runs channel 1 keeps what the
    // previous block left.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int pos = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < numIn; ++ch)
            buffer.copyFrom (ch, 0, source, ch, pos, blockSize);
        proc.processBlock (buffer, midi);
        // Reading the last output sample keeps the compiler from discarding the processing.
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[blockSize - 1]);
        pos += blockSize;
        // Wraps before a read would pass the end: at 44100 Hz and 1024-sample blocks, pos reaches
        // 44032 after 43 blocks, 44032 + 1024 > 44100, so the last 68 samples are never played.
        if (pos + blockSize > source.getNumSamples())
            pos = 0;
    }

    // kIsRate divides by CPU time, giving audio seconds per CPU second; 1000 iterations of 256
    // samples at 48000 Hz count as 5.33 s of audio.
    const double audioSeconds = (double) state.iterations() * blockSize / fs;
    state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    state.SetLabel (juce::String (numIn == 1 ? "mono-in" : "stereo-in").toStdString() + (grindOn ? " grind-on" : " grind-off"));
}
} // namespace

// 3 rates × 3 block sizes × 2 input layouts × 2 grind states give 36 runs.
BENCHMARK (BM_ProcessBlock)
    ->ArgNames ({ "fs", "block", "in", "grind" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 32, 256, 1024 }, { 1, 2 }, { 1, 0 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
