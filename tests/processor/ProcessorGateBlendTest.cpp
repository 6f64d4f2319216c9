// The noise gate and the clean blend in the whole processor: off and at 0 they leave today's
// sound to the bit, on they match the reference chain's plain forms, and they do what they are for.
#include "processor/PluginProcessor.h"

#include "processor/ProcessorAudioTestSupport.h"
#include "reference/ReferenceChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

using namespace gravelo::test::audio;

namespace
{
constexpr double kFs = 48000.0;
constexpr double kPi = 3.14159265358979323846;

// Mains hum at -50 dBFS peak, and over it an E1 note at 0.5 that dies away (0.25 s time
// constant) from 0.2 s, and another at 2.5 s.
juce::AudioBuffer<float> noteAndHum (int numSamples)
{
    juce::AudioBuffer<float> take (2, numSamples);
    const double hum = std::pow (10.0, -50.0 / 20.0);
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / kFs;
        double x = hum * (0.8 * std::sin (2 * kPi * 50 * t) + 0.2 * std::sin (2 * kPi * 150 * t));
        for (double start : { 0.2, 2.5 })
            if (t >= start)
                x += 0.5 * std::exp (-(t - start) / 0.25) * std::sin (2 * kPi * 41.2 * (t - start));
        take.setSample (0, i, (float) x);
        take.setSample (1, i, (float) x);
    }
    return take;
}

// The processor over a take in host blocks of `block`; `each` runs before every block.
juce::AudioBuffer<float> run (VextromBassProcessor& proc, juce::AudioBuffer<float> take, int block = 256,
                              const std::function<void (int)>& each = {})
{
    proc.prepareToPlay (kFs, block);
    juce::MidiBuffer midi;
    for (int start = 0; start < take.getNumSamples(); start += block)
    {
        if (each)
            each (start);
        juce::AudioBuffer<float> part (take.getArrayOfWritePointers(), 2, start, std::min (block, take.getNumSamples() - start));
        proc.processBlock (part, midi);
    }
    return take;
}

double rmsDb (const juce::AudioBuffer<float>& b, double from, double to)
{
    const auto a = (int) (from * kFs), n = (int) ((to - from) * kFs);
    return 20.0 * std::log10 (std::max ((double) b.getRMSLevel (0, a, n), 1e-15));
}
} // namespace

// Every new control set away and back to its default (gate Off, blend 0, a response loaded and
// forgotten) before the device starts: the output is that of a processor never touched.
TEST (ProcessorGateBlend, NewControlsAtTheirDefaultsLeaveTheOutputBitIdentical)
{
    const auto take = bassSignal (2, 20000, kFs, 0.8f);
    for (int numIn : { 1, 2 })
    {
        VextromBassProcessor untouched, moved;
        setLayout (untouched, numIn, 2);
        setLayout (moved, numIn, 2);
        setParam (moved, "gate", -30.0f);
        setParam (moved, "blend", 60.0f);
        moved.forgetCabinetIr();
        setParam (moved, "gate", -80.0f);
        setParam (moved, "blend", 0.0f);
        const auto expected = run (untouched, take, 100);
        const auto actual = run (moved, take, 100);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 20000; ++i)
            {
                ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << numIn << " in, channel " << ch << ", sample " << i;
            }
    }
}

// At the pedal's output, with every stage's gain on the hum: between the notes it drops by at
// least 30 dB, while the notes themselves come through; the pedal's sign shows the gate shut.
TEST (ProcessorGateBlend, TheGateTakesTheHumBetweenNotesDownAtTheOutput)
{
    const auto take = noteAndHum ((int) (3.0 * kFs));
    VextromBassProcessor open, gated;
    setParam (gated, "gate", -40.0f);
    float shutSign = -1.0f, noteSign = -1.0f;
    const auto without = run (open, take);
    const auto with = run (gated, take, 256, [&] (int start) {
        if (start == (int) (2.2 * kFs) / 256 * 256)
            shutSign = gated.gateReductionDb.load();
        if (start == (int) (0.6 * kFs) / 256 * 256)
            noteSign = gated.gateReductionDb.load();
    });

    const double reduction = rmsDb (without, 1.9, 2.45) - rmsDb (with, 1.9, 2.45);
    const bool silent = with.getMagnitude (0, (int) (1.9 * kFs), (int) (0.55 * kFs)) == 0.0f;
    std::cout << "[ measured ] hum between the notes at the output: " << rmsDb (without, 1.9, 2.45) << " dBFS without the gate, "
              << (silent ? juce::String ("silence with it (the gate shut)") : "down " + juce::String (reduction) + " dB with it") << "\n";
    EXPECT_GE (reduction, 30.0);
    EXPECT_NEAR (rmsDb (with, 0.25, 0.6), rmsDb (without, 0.25, 0.6), 0.01) << "the note itself";
    EXPECT_EQ (shutSign, VextromBassProcessor::kGateShutDb);
    EXPECT_EQ (noteSign, 0.0f);
}

// At 100 % the output is the input (after the input trim) in line with the chain; OUTPUT sets
// only the processed sound's level.
TEST (ProcessorGateBlend, FullBlendIsTheAlignedDryInput)
{
    for (int numIn : { 1, 2 })
    {
        VextromBassProcessor proc;
        setLayout (proc, numIn, 2);
        setParam (proc, "blend", 100.0f);
        setParam (proc, "ampDrive", 10.0f);
        setParam (proc, "output", -12.0f);
        const auto take = bassSignal (2, 9000, kFs, 0.7f);
        const auto out = run (proc, take, 333);
        const int latency = proc.getLatencySamples();
        ASSERT_EQ (latency, 4);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 9000; ++i)
            {
                ASSERT_EQ (out.getSample (ch, i), i < latency ? 0.0f : take.getSample (numIn == 1 ? 0 : ch, i - latency))
                    << numIn << " in, channel " << ch << ", sample " << i;
            }
    }
}

// The gate and the blend as the reference chain writes them out plainly, with the gate opening,
// closing and switched off mid-take and the blend gliding, mono and stereo.
TEST (ProcessorGateBlend, MatchesTheReferenceChain)
{
    for (int numIn : { 1, 2 })
    {
        VextromBassProcessor proc;
        setLayout (proc, numIn, 2);
        setParam (proc, "gate", -45.0f);
        setParam (proc, "blend", 30.0f);
        auto take = noteAndHum ((int) (3.0 * kFs));
        if (numIn == 2)
            take.applyGain (1, 0, take.getNumSamples(), 0.5f);

        proc.prepareToPlay (kFs, 512);
        gravelo::reference::ReferenceChain reference;
        reference.prepare (kFs, 512, settingsOf (proc));
        juce::MidiBuffer midi;
        double worst = 0.0;
        const int blocks[] = { 512, 7, 100, 33 };
        int k = 0;
        for (int start = 0; start < take.getNumSamples();)
        {
            if (start >= 60000 && start < 60600)
                setParam (proc, "blend", 80.0f);
            if (start >= 100000 && start < 100600)
                setParam (proc, "gate", -80.0f);
            if (start >= 120000 && start < 120600)
                setParam (proc, "gate", -35.0f);
            const int len = std::min (blocks[k++ % 4], take.getNumSamples() - start);
            juce::AudioBuffer<float> actual (2, len), expected (2, len);
            for (int ch = 0; ch < 2; ++ch)
                actual.copyFrom (ch, 0, take, ch, start, len);
            expected.makeCopyOf (actual);
            proc.processBlock (actual, midi);
            reference.process (expected, numIn, 2, settingsOf (proc));
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < len; ++i)
                    worst = std::max (worst, (double) std::abs (actual.getSample (ch, i) - expected.getSample (ch, i)));
            start += len;
        }
        std::cout << "[ measured ] gate and blend, " << numIn << " in: max |processor - reference| = " << worst << "\n";
        EXPECT_LT (worst, 1e-5);
    }
}
