#include "processor/PluginProcessor.h"

#include "processor/ProcessorAudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace gravelo::test::audio;

// Both bypasses, the pedal's BYPASS (the bypassed flag) and the host's (processBlockBypassed),
// deliver the input delayed by the latency the processor reports, and fade in and out.

namespace
{
enum class Bypass
{
    pedal,
    host
};

const char* nameOf (Bypass b) { return b == Bypass::pedal ? "pedal" : "host"; }

// Runs `in` (channel 0 is the input; channel 1 too when numIn is 2) through the processor in
// host blocks of `block`, bypassing from sample `bypassFrom` on (never when negative) until
// `bypassTo`; returns both output channels.
std::vector<std::vector<float>> run (VextromBassProcessor& proc, Bypass how, const juce::AudioBuffer<float>& in, int block,
                                     int bypassFrom, int bypassTo = 1 << 30)
{
    const int n = in.getNumSamples();
    std::vector<std::vector<float>> out (2, std::vector<float> ((size_t) n));
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, block);
    for (int start = 0; start < n; start += block)
    {
        const int len = std::min (block, n - start);
        buffer.setSize (2, len, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, in, std::min (ch, in.getNumChannels() - 1), start, len);
        const bool bypass = bypassFrom >= 0 && start >= bypassFrom && start < bypassTo;
        if (how == Bypass::pedal)
        {
            proc.bypassed = bypass;
            proc.processBlock (buffer, midi);
        }
        else if (bypass)
            proc.processBlockBypassed (buffer, midi);
        else
            proc.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + len, out[(size_t) ch].begin() + start);
    }
    return out;
}

juce::AudioBuffer<float> shaped (int n, const std::function<float (int)>& f)
{
    juce::AudioBuffer<float> b (1, n);
    for (int i = 0; i < n; ++i)
        b.setSample (0, i, f (i));
    return b;
}
} // namespace

TEST (ProcessorBypass, ImpulseAndStepComeOutDelayedByTheReportedLatencyOnBothSides)
{
    const auto impulse = shaped (2048, [] (int i) { return i == 1000 ? 1.0f : 0.0f; });
    const auto step = shaped (2048, [] (int i) { return i >= 1000 ? 1.0f : 0.0f; });
    for (auto how : { Bypass::pedal, Bypass::host })
        for (int numIn : { 1, 2 })
            for (const auto* signal : { &impulse, &step })
            {
                VextromBassProcessor proc;
                setLayout (proc, numIn, 2);
                proc.prepareToPlay (48000, 64);
                const int latency = proc.getLatencySamples();
                ASSERT_EQ (latency, 4);
                // Bypassed from the first block: the fade (240 samples) is over long before 1000.
                const auto out = run (proc, how, *signal, 64, 0);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 300; i < 2048; ++i)
                        ASSERT_EQ (out[(size_t) ch][(size_t) i], i < latency ? 0.0f : signal->getSample (0, i - latency))
                            << nameOf (how) << ", " << numIn << " in, " << (signal == &impulse ? "impulse" : "step") << ", channel "
                            << ch << ", sample " << i;
            }
}

TEST (ProcessorBypass, HeldBypassIsTheInputDelayedSampleForSampleAtEveryBlockSize)
{
    const auto bass = bassSignal (2, 6000, 44100, 0.8f);
    for (auto how : { Bypass::pedal, Bypass::host })
        for (int block : { 1, 2, 7, 16, 31, 32, 33, 64, 100, 128, 256, 480, 512, 1024, 2048, 4096 })
            for (int numIn : { 1, 2 })
            {
                VextromBassProcessor proc;
                setLayout (proc, numIn, 2);
                proc.prepareToPlay (44100, block);
                // Switched on somewhere after the first block, in the middle of the signal.
                const int from = ((1500 + block - 1) / block) * block;
                const auto out = run (proc, how, bass, block, from);
                const int settled = from + proc.getLatencySamples() + (int) std::lround (0.005 * 44100);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = settled; i < 6000; ++i)
                        ASSERT_EQ (out[(size_t) ch][(size_t) i], bass.getSample (numIn == 1 ? 0 : ch, i - 4))
                            << nameOf (how) << ", block " << block << ", " << numIn << " in, channel " << ch << ", sample " << i;
                EXPECT_EQ (proc.gainReductionDb.load(), 0.0f);
                EXPECT_EQ (proc.inputPeak.load(), proc.outputPeak.load());
            }
}

// A sustained tone switched into bypass and back: no step between two samples larger than
// max(own step of the processed and the dry signal) + (|processed| + |dry|) / fade length,
// the most a linear crossfade over the fade can add (a hard switch jumps by their difference).
TEST (ProcessorBypass, SwitchingASustainedToneEitherWayDoesNotClick)
{
    constexpr double fs = 48000;
    const auto tone = shaped (9600, [] (int i) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * i / fs); });
    for (auto how : { Bypass::pedal, Bypass::host })
        for (int block : { 7, 32, 100, 512 })
        {
            VextromBassProcessor processed, switched;
            processed.prepareToPlay (fs, block);
            switched.prepareToPlay (fs, block);
            const auto wet = run (processed, how, tone, block, -1);
            const int from = ((2400 + block - 1) / block) * block, to = ((6000 + block - 1) / block) * block;
            const auto out = run (switched, how, tone, block, from, to);

            std::vector<float> dry (9600, 0.0f);
            for (int i = 4; i < 9600; ++i)
                dry[(size_t) i] = tone.getSample (0, i - 4);
            const float fadeLength = (float) std::lround (0.005 * fs);
            for (int ch = 0; ch < 2; ++ch)
            {
                float ownStep = 0.0f, worst = 0.0f, peaks = 0.0f;
                const auto& w = wet[(size_t) ch];
                for (int i = 2000; i < 9600; ++i)
                {
                    ownStep = std::max ({ ownStep, std::abs (w[(size_t) i] - w[(size_t) i - 1]), std::abs (dry[(size_t) i] - dry[(size_t) i - 1]) });
                    peaks = std::max (peaks, std::abs (w[(size_t) i]) + std::abs (dry[(size_t) i]));
                    worst = std::max (worst, std::abs (out[(size_t) ch][(size_t) i] - out[(size_t) ch][(size_t) i - 1]));
                }
                EXPECT_LE (worst, ownStep + peaks / fadeLength + 1e-5f) << nameOf (how) << ", block " << block << ", channel " << ch;
            }
            // And after the way back, the processed sound again, sample for sample.
            for (int i = to + 300; i < 9600; ++i)
                ASSERT_EQ (out[0][(size_t) i], wet[0][(size_t) i]) << nameOf (how) << ", block " << block << ", sample " << i;
        }
}

TEST (ProcessorBypass, TheTunerStillHearsTheInputAndDoesNotMuteWhileBypassed)
{
    const auto tone = shaped (48000, [] (int i) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * i / 48000.0); });
    for (auto how : { Bypass::pedal, Bypass::host })
    {
        VextromBassProcessor proc;
        proc.prepareToPlay (48000, 256);
        proc.tunerOn = true;
        const auto out = run (proc, how, tone, 256, 0);
        float loudest = 0.0f;
        for (int i = 1000; i < 48000; ++i)
            loudest = std::max (loudest, std::abs (out[0][(size_t) i]));
        EXPECT_NEAR (loudest, 0.5f, 1e-3f) << nameOf (how) << ": not muted";
        const auto hz = proc.pitchDetector.analyse();
        ASSERT_TRUE (hz.has_value()) << nameOf (how);
        EXPECT_NEAR (*hz, 55.0f, 0.5f) << nameOf (how);
    }
}

// The pedal's BYPASS is a parameter: hosts get it as the plug-in's bypass, the state keeps it,
// and presets leave it alone.
TEST (ProcessorBypass, IsTheHostsBypassParameterKeptByTheStateAndLeftAloneByPresets)
{
    VextromBassProcessor proc;
    ASSERT_NE (proc.getBypassParameter(), nullptr);
    EXPECT_EQ (proc.getBypassParameter(), proc.apvts.getParameter ("bypass"));

    proc.bypassed = true;
    juce::MemoryBlock state;
    proc.getStateInformation (state);
    VextromBassProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (restored.bypassed.load());

    restored.setCurrentProgram (3);
    EXPECT_TRUE (restored.bypassed.load());
    EXPECT_FALSE (restored.isPresetModified()) << "switching the pedal out is no edit of its preset";
}

// Where a host bypasses through processBlockBypassed (JUCE's LV2 wrapper, from the host's
// "enabled" port at every block), each change of the host's switch moves the pedal's, which
// otherwise stays the player's.
TEST (ProcessorBypass, AnLv2HostsSwitchMovesThePedalsAtEachChange)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    VextromBassProcessor proc;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    EXPECT_EQ (proc.getBypassParameter(), nullptr) << "the wrapper would set it from its port at every block";

    proc.prepareToPlay (48000, 64);
    const int latency = proc.getLatencySamples();
    const auto tone = shaped (64, [] (int i) { return 0.5f * (float) std::sin (0.2 * i); });
    juce::MidiBuffer midi;
    const auto block = [&] (bool hostBypasses) {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.copyFrom (0, 0, tone, 0, 0, 64);
        buffer.copyFrom (1, 0, tone, 0, 0, 64);
        if (hostBypasses)
            proc.processBlockBypassed (buffer, midi);
        else
            proc.processBlock (buffer, midi);
        return buffer;
    };
    // The dry tone delayed by the latency, once the 5 ms fade is over.
    const auto isDry = [&] (const juce::AudioBuffer<float>& out) {
        for (int i = latency; i < 64; ++i)
            if (out.getSample (0, i) != tone.getSample (0, i - latency))
                return false;
        return true;
    };

    for (int i = 0; i < 8; ++i)
        block (true);
    EXPECT_TRUE (isDry (block (true))) << "bypassed before the message thread has caught up";
    proc.followHostBypass();
    EXPECT_TRUE (proc.bypassed.load());

    proc.bypassed = false; // the pedal's button, the host's switch left on
    for (int i = 0; i < 8; ++i)
        block (true);
    EXPECT_FALSE (isDry (block (true)));
    proc.followHostBypass();
    EXPECT_FALSE (proc.bypassed.load()) << "no change of the host's switch, nothing to follow";

    for (const bool hostOn : { false, true })
    {
        block (hostOn);
        proc.followHostBypass();
        EXPECT_EQ (proc.bypassed.load(), hostOn);
    }
}
