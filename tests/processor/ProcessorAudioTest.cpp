/*
 * Tests the processor's own audio behaviour, each on fresh processors prepared before their first
 * block: how a mono input and channels past the second are handled, bypass and tuner output with
 * their meters, the output trim's ramp, the cab shelf's glide, the reported latency, recovery from
 * non-finite input, meters on empty blocks, and the bass knob's mapping. The two helpers run one
 * host block and compare buffers exactly, so most checks demand bit-identical samples rather than
 * closeness.
 */
#include "processor/PluginProcessor.h"

#include "processor/ChainSettings.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "support/CookbookResponse.h"

#include <gtest/gtest.h>

#include <iostream>
#include <limits>

using namespace gravelo::test::audio;

namespace
{
// Takes the buffer by value, so the caller's input is left unprocessed and can feed a second
// processor or serve as the expected signal; each call passes an empty MIDI buffer.
juce::AudioBuffer<float> process (VextromBassProcessor& proc, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    proc.processBlock (buffer, midi);
    return buffer;
}

// Exact float comparison over the first numChannels channels and a's length; b must have at least
// as many channels and samples.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int numChannels)
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}
} // namespace

TEST (ProcessorAudio, MonoInputFeedsBothSidesIdentically)
{
    VextromBassProcessor proc;
    proc.prepareToPlay (48000, 256);
    const auto mono = bassSignal (1, 4096, 48000, 0.7f);
    for (int start = 0; start < 4096; start += 256)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.copyFrom (0, 0, mono, 0, start, 256);
        // Channel 1 holds a constant the processor must ignore under the layout it starts with;
        // equal outputs on both sides show that only channel 0 is read.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), -0.9f, 256);
        const auto out = process (proc, buffer);
        // Guards against the equality below passing on two silent channels.
        ASSERT_GT (out.getMagnitude (0, 0, 256), 0.0f);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << start + i;
    }
}

TEST (ProcessorAudio, BypassPassesInputDelayedByTheLatencySampleForSample)
{
    for (int numIn : { 1, 2 })
    {
        VextromBassProcessor proc;
        setLayout (proc, numIn, 2);
        proc.bypassed = true; // before the device starts: no fade to wait for
        proc.prepareToPlay (44100, 512);
        const int latency = proc.getLatencySamples();
        const auto in = bassSignal (2, 512, 44100, 0.8f);
        const auto out = process (proc, in);
        for (int i = 0; i < 512; ++i)
        {
            const int from = numIn == 1 ? 0 : 1; // a mono input feeds both sides
            // The first latency samples are zero because the delay starts empty; exact equality
            // means the bypass path copies samples without any arithmetic.
            ASSERT_EQ (out.getSample (0, i), i < latency ? 0.0f : in.getSample (0, i - latency));
            ASSERT_EQ (out.getSample (1, i), i < latency ? 0.0f : in.getSample (from, i - latency));
        }
        // Bypassed, the compressor shows no reduction and the input meter equals the output meter,
        // which is the peak of channel 0 over the whole block.
        EXPECT_EQ (proc.gainReductionDb.load(), 0.0f);
        EXPECT_EQ (proc.inputPeak.load(), proc.outputPeak.load());
        EXPECT_EQ (proc.outputPeak.load(), out.getMagnitude (0, 512));
    }
}

// A four-channel host buffer must give the same two outputs as a two-channel one, with the extra
// channels cleared even though they came in at 0.5.
TEST (ProcessorAudio, ChannelsBeyondTheSecondComeOutSilent)
{
    VextromBassProcessor fourWide, twoWide;
    fourWide.prepareToPlay (48000, 128);
    twoWide.prepareToPlay (48000, 128);
    const auto signal = bassSignal (1, 128, 48000, 0.5f);

    juce::AudioBuffer<float> four (4, 128), two (2, 128);
    four.clear();
    two.clear();
    four.copyFrom (0, 0, signal, 0, 0, 128);
    two.copyFrom (0, 0, signal, 0, 0, 128);
    for (int ch = 2; ch < 4; ++ch)
        juce::FloatVectorOperations::fill (four.getWritePointer (ch), 0.5f, 128);

    const auto a = process (fourWide, four);
    const auto b = process (twoWide, two);
    EXPECT_TRUE (sameSamples (a, b, 2));
    EXPECT_EQ (a.getMagnitude (2, 0, 128), 0.0f);
    EXPECT_EQ (a.getMagnitude (3, 0, 128), 0.0f);
}

TEST (ProcessorAudio, TunerMutesTheOutputButTheMetersStillShowTheInput)
{
    // Mono in, stereo out: the input's second channel is a copy of the first.
    auto in = bassSignal (2, 1024, 48000, 0.9f);
    in.copyFrom (1, 0, in, 0, 0, 1024);
    // Every variant gets its own processor prepared the same way, so their outputs and meters
    // start from identical state.
    auto prepared = [] {
        auto proc = std::make_unique<VextromBassProcessor>();
        proc->prepareToPlay (48000, 1024);
        return proc;
    };

    auto plain = prepared();
    const auto expected = process (*plain, in);

    auto muted = prepared();
    muted->tunerOn = true;
    const auto silent = process (*muted, in);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (silent.getReadPointer (ch)[i], 0.0f);
    EXPECT_EQ (muted->outputPeak.load(), 0.0f);
    EXPECT_GT (muted->inputPeak.load(), 0.5f);
    // With the output muted the compressor still runs: its reduction exceeds 1 dB and matches the
    // unmuted run exactly.
    EXPECT_GT (muted->gainReductionDb.load(), 1.0f);
    EXPECT_EQ (muted->inputPeak.load(), plain->inputPeak.load());
    EXPECT_EQ (muted->gainReductionDb.load(), plain->gainReductionDb.load());

    auto listening = prepared();
    listening->tunerOn = true;
    listening->tunerMutes = false;
    // With tunerMutes off the tuner leaves the sound untouched, sample for sample.
    EXPECT_TRUE (sameSamples (process (*listening, in), expected, 2));

    // Bypassed, the input passes (delayed by the latency) and is not muted.
    VextromBassProcessor bypassedTuner;
    bypassedTuner.bypassed = true;
    bypassedTuner.prepareToPlay (48000, 1024);
    bypassedTuner.tunerOn = true;
    const auto passed = process (bypassedTuner, in);
    const int latency = bypassedTuner.getLatencySamples();
    // Samples before the latency are not checked here; only the delayed input after them is.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = latency; i < 1024; ++i)
            ASSERT_EQ (passed.getSample (ch, i), in.getSample (ch, i - latency));
}

TEST (ProcessorAudio, OutputTrimArrivesIn50msInSubBlockSteps)
{
    // Two processors see the same input; one has its output trim moved to -24 dB. Before the
    // trim they are identical and the cab section after it is flat, so their ratio is the trim
    // gain. Host blocks of 100 run as 32 + 32 + 32 + 4: the gain may only change where a
    // sub-block starts (0, 32, 64, 96, 100, 132, ...), holding the ramp's value one sample in.
    constexpr double fs = 48000;
    constexpr int rampSamples = 2400; // floor (0.05 x 48000)
    VextromBassProcessor steady, trimmed;
    steady.prepareToPlay (fs, 100);
    trimmed.prepareToPlay (fs, 100);
    setParam (trimmed, "output", -24.0f);

    const auto in = bassSignal (1, 4000, fs, 0.5f);
    int checked = 0;
    for (int start = 0; start < 4000; start += 100)
    {
        juce::AudioBuffer<float> block (2, 100);
        block.copyFrom (0, 0, in, 0, start, 100);
        block.copyFrom (1, 0, in, 0, start, 100);
        const auto a = process (steady, block);
        const auto b = process (trimmed, block);
        for (int i = 0; i < 100; ++i)
        {
            // The sub-block a sample falls in, from the start of the run; for start 100 and i 35
            // it is 132, and for i 99 it is 196, the 4-sample remainder.
            const int subBlockStart = start + (i / 32) * 32;
            // At subBlockStart 132 this is -24 x 133 / 2400, about -1.33 dB; from 2399 on it stays
            // at -24 dB.
            const double db = -24.0 * std::min (subBlockStart + 1, rampSamples) / rampSamples;
            const double gain = std::pow (10.0, db / 20);
            // Near-silent samples are skipped so the ratio is not dominated by rounding; the
            // tolerance is relative to the expected gain.
            if (std::abs (a.getSample (0, i)) > 1e-3f)
            {
                ASSERT_NEAR (b.getSample (0, i) / a.getSample (0, i), gain, 2e-5 * gain) << "sample " << start + i;
                ++checked;
            }
        }
    }
    // Most of the 4000 samples must have been checked, so the ratio test cannot pass on a mostly
    // quiet signal.
    EXPECT_GT (checked, 3000);
}

TEST (ProcessorAudio, CabShelfGlidesOver80ms)
{
    // The cab shelf's depth follows the 80 ms smoother: a 12 kHz tone (a quarter of the
    // rate, so its RMS does not depend on phase) loses level gradually and ends at the
    // shelf's response there.
    constexpr double fs = 48000;
    VextromBassProcessor proc;
    // Compressor and grind are off so the tone's level change comes from the cab shelf alone.
    setParam (proc, "comp", 0);
    setParam (proc, "grindOn", 0);
    proc.prepareToPlay (fs, 480);

    // Runs blocks of 480 samples (10 ms) and returns the RMS of the second half of the last one;
    // 480 is a multiple of the tone's 4-sample period, so every block starts at the same phase.
    auto levelOf = [&proc] (int blocks) {
        double level = 0;
        for (int b = 0; b < blocks; ++b)
        {
            juce::AudioBuffer<float> block (2, 480);
            for (int i = 0; i < 480; ++i)
                block.setSample (0, i, 0.01f * (float) std::sin (6.283185307179586 * 12000 * i / fs));
            level = process (proc, block).getRMSLevel (0, 240, 240);
        }
        return level;
    };
    const double before = levelOf (20);
    setParam (proc, "cab", 1);
    // Two blocks, 20 ms after the move: the shelf must be partly but not fully in.
    const double at20ms = levelOf (2);
    const double at40ms = levelOf (2);
    const double after = levelOf (20);
    EXPECT_LT (at20ms, before);
    EXPECT_LT (at40ms, at20ms);
    EXPECT_LT (after, at40ms);
    // Cookbook high shelf at 6 kHz with Q 1/sqrt 2; the amplitude argument is the cookbook A of a
    // -15 dB shelf.
    const double shelf = gravelo::test::prototypeMagnitude (gravelo::test::Shape::highShelf, 12000, 6000, fs, 1 / std::sqrt (2.0),
                                                            std::pow (10.0, -15.0 / 40));
    EXPECT_NEAR (20 * std::log10 (after / before), 20 * std::log10 (shelf), 0.05);
}

TEST (ProcessorAudio, ReportsTheOversamplerLatency)
{
    // Two channels, factor 2 (four times the rate), half-band polyphase IIR at maximum quality,
    // without integer latency, so the latency is rounded for the comparison.
    juce::dsp::Oversampling<float> expected (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    const int samples = (int) std::lround (expected.getLatencyInSamples());
    std::cout << "[ measured ] oversampler latency " << expected.getLatencyInSamples() << " samples, reported " << samples << "\n";
    ASSERT_GT (samples, 0);

    VextromBassProcessor proc;
    // Before prepareToPlay no latency is reported.
    EXPECT_EQ (proc.getLatencySamples(), 0);
    // The same count at both rates: this filter's latency in base-rate samples does not depend on
    // the rate.
    for (double fs : { 44100.0, 96000.0 })
    {
        proc.prepareToPlay (fs, 64);
        EXPECT_EQ (proc.getLatencySamples(), samples) << fs;
    }
}

TEST (ProcessorAudio, NonFiniteInputCountsAsSilenceAndTheChainRecovers)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    for (bool bypass : { false, true })
    {
        VextromBassProcessor poisoned, clean;
        setLayout (poisoned, 2, 2);
        setLayout (clean, 2, 2);
        poisoned.prepareToPlay (48000, 64);
        clean.prepareToPlay (48000, 64);
        poisoned.bypassed = bypass;
        clean.bypassed = bypass;

        const auto signal = bassSignal (2, 64 * 40, 48000, 0.6f);
        for (int b = 0; b < 40; ++b)
        {
            juce::AudioBuffer<float> bad (2, 64), good (2, 64);
            for (int ch = 0; ch < 2; ++ch)
            {
                bad.copyFrom (ch, 0, signal, ch, b * 64, 64);
                good.copyFrom (ch, 0, signal, ch, b * 64, 64);
            }
            // Block 3 scatters NaN and both infinities over both channels; the clean run gets
            // zeros in the same places.
            if (b == 3)
                for (int i : { 0, 17, 40 })
                {
                    bad.setSample (0, i, i == 17 ? inf : nan);
                    bad.setSample (1, i + 1, -inf);
                    good.setSample (0, i, 0.0f);
                    good.setSample (1, i + 1, 0.0f);
                }
            // Block 5 is all NaN, treated like a silent block.
            if (b == 5)
                for (int ch = 0; ch < 2; ++ch)
                {
                    juce::FloatVectorOperations::fill (bad.getWritePointer (ch), nan, 64);
                    good.clear (ch, 0, 64);
                }

            const auto a = process (poisoned, bad);
            const float peak = poisoned.outputPeak.load();
            const auto e = process (clean, good);
            // Identical output on this and every later block shows non-finite samples leave no
            // trace in the chain's state.
            ASSERT_TRUE (sameSamples (a, e, 2)) << "block " << b << (bypass ? ", bypassed" : "");
            ASSERT_TRUE (std::isfinite (peak));
            ASSERT_TRUE (std::isfinite (poisoned.inputPeak.load()));
            ASSERT_TRUE (std::isfinite (poisoned.gainReductionDb.load()));
        }
    }
}

TEST (ProcessorAudio, EmptyBlockPublishesZeroMeters)
{
    VextromBassProcessor proc;
    proc.prepareToPlay (48000, 64);
    process (proc, bassSignal (2, 64, 48000, 0.9f));
    ASSERT_GT (proc.inputPeak.load(), 0.0f);
    ASSERT_GT (proc.gainReductionDb.load(), 0.0f);

    // A zero-length block resets all three meters to zero rather than keeping the last block's
    // values.
    process (proc, juce::AudioBuffer<float> (2, 0));
    EXPECT_EQ (proc.inputPeak.load(), 0.0f);
    EXPECT_EQ (proc.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (proc.outputPeak.load(), 0.0f);

    // A host buffer without channels: only the detector's envelopes move on silence.
    process (proc, juce::AudioBuffer<float> (0, 64));
    EXPECT_EQ (proc.inputPeak.load(), 0.0f);
    EXPECT_EQ (proc.outputPeak.load(), 0.0f);
    // Only finiteness is required of the gain reduction here.
    EXPECT_TRUE (std::isfinite (proc.gainReductionDb.load()));
}

TEST (ProcessorAudio, BassKnobMapping)
{
    const struct
    {
        float knob, position;
    } cases[] = { { 0, 0 }, { 2.5f, 3 }, { 5, 6 }, { 8.5f, 8.8f }, { 10, 10 } };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (gravelo::chain::mapBass (c.knob), c.position) << c.knob;
        // The third argument of ampParams is the bass knob, and it goes through the same mapping.
        EXPECT_FLOAT_EQ (gravelo::chain::ampParams (5, 5, c.knob, 5).bass, c.position) << c.knob;
    }
}
