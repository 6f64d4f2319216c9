/*
 * Holds the plug-in processor against a plain per-sample reference chain. compareWithReference
 * builds both from the same layout and settings, feeds them identical host blocks cut from one
 * bass signal, and hands the reference a fresh settingsOf snapshot after every processBlock call
 * so that knob moves reach both. It records the largest per-sample and per-meter gaps in a
 * Deviation, which expectCloseToReference prints and checks against fixed tolerances. The tests
 * vary channel layout, sample rate, block sizes, settings and parameter automation.
 */
#include "plugin/PluginProcessor.h"

#include "plugin/ProcessorAudioTestSupport.h"
#include "reference/ReferenceChain.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

// The processor held against the plain per-sample reference chain: same host blocks, same
// parameter moves, outputs and meters within floating-point noise.

using namespace gravelo::test::audio;
using gravelo::reference::ReferenceChain;

namespace
{
using Assignments = std::vector<std::pair<const char*, float>>;

// Every knob pushed hard, with the bass turned fully down and the cab on, plus a 12 dB input
// boost.
const Assignments kHot { { "comp", 10 }, { "ampDrive", 10 }, { "ampPresence", 10 }, { "ampBass", 0 }, { "ampTreble", 10 },
                         { "grind", 10 }, { "scoop", 10 }, { "cab", 1 }, { "input", 12 }, { "output", -6 } };
// The opposite corner: knobs at 0 except a full bass, the grind path switched off and the cab left
// as it was.
const Assignments kGentle { { "comp", 0 }, { "ampDrive", 0 }, { "ampPresence", 0 }, { "ampBass", 10 }, { "ampTreble", 0 },
                            { "grindOn", 0 }, { "scoop", 0 }, { "input", -6 }, { "output", 6 } };

// Sets each pair in the order listed through setParam.
void apply (VextromBassProcessor& proc, const Assignments& values)
{
    for (const auto& [id, value] : values)
        setParam (proc, id, value);
}

// One side-by-side run; the defaults are mono in, stereo out, 32-sample blocks at 48 kHz for 24000
// samples (half a second).
struct SideBySide
{
    int numIn = 1, numOut = 2;
    // Sample rate handed to both prepareToPlay and the reference's prepare.
    double fs = 48000.0;
    int maxBlock = 512; // announced to prepareToPlay
    std::vector<int> blocks { 32 }; // host block sizes, cycled
    int totalSamples = 24000;
    // Peak amplitude passed to bassSignal.
    float peak = 0.5f;
    Assignments initial;
    // Called before each host block with the index of its first sample.
    std::function<void (VextromBassProcessor&, int)> automate;
};

struct Deviation
{
    // The largest absolute gap seen over the whole run, for samples across every channel and for
    // each of the three meters.
    double samples = 0, gainReduction = 0, inputPeak = 0, outputPeak = 0;
};

// Runs the processor and the reference side by side over the same host blocks.
Deviation compareWithReference (const SideBySide& run)
{
    // Layout and initial settings go in before prepareToPlay, so the processor starts from them
    // and the reference is prepared from the same snapshot.
    VextromBassProcessor proc;
    setLayout (proc, run.numIn, run.numOut);
    apply (proc, run.initial);
    proc.prepareToPlay (run.fs, run.maxBlock);

    ReferenceChain reference;
    reference.prepare (run.fs, run.maxBlock, settingsOf (proc));

    const auto input = bassSignal (run.numIn, run.totalSamples, run.fs, run.peak);
    // The buffer has room for both sides of the layout; with one input and two outputs channel 1
    // carries no input and gets a filler value instead.
    const int channels = std::max (run.numIn, run.numOut);
    juce::MidiBuffer midi;
    Deviation d;

    size_t blockIndex = 0;
    for (int start = 0; start < run.totalSamples;)
    {
        // Block sizes are cycled and the last one is cut to what remains, e.g. blocks { 1, 7, 100,
        // 333, 64 } give starts 0, 1, 8, 108, 441, 505, 506, and so on.
        const int len = std::min (run.blocks[blockIndex++ % run.blocks.size()], run.totalSamples - start);
        if (run.automate)
            run.automate (proc, start);

        juce::AudioBuffer<float> actual (channels, len);
        for (int ch = 0; ch < channels; ++ch)
            if (ch < run.numIn)
                actual.copyFrom (ch, 0, input, ch, start, len);
            else
                juce::FloatVectorOperations::fill (actual.getWritePointer (ch), 0.25f, len); // whatever the host left there
        // The copy is taken before processing, so the reference sees exactly the same input,
        // filler channels included.
        juce::AudioBuffer<float> expected (actual);

        proc.processBlock (actual, midi);
        // Settings are read from the processor after its block, so any move made by automate this
        // block reaches the reference too.
        const auto meters = reference.process (expected, run.numIn, run.numOut, settingsOf (proc));

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < len; ++i)
                d.samples = std::max (d.samples, (double) std::abs (actual.getSample (ch, i) - expected.getSample (ch, i)));
        // The meters are compared once per block, after it, so only the value each holds at a
        // block's end counts.
        d.gainReduction = std::max (d.gainReduction, (double) std::abs (proc.gainReductionDb.load() - meters.gainReductionDb));
        d.inputPeak = std::max (d.inputPeak, (double) std::abs (proc.inputPeak.load() - meters.inputPeak));
        d.outputPeak = std::max (d.outputPeak, (double) std::abs (proc.outputPeak.load() - meters.outputPeak));
        start += len;
    }
    return d;
}

// Prints the measured gaps so a run shows how close it came, then fails on any gap at or over the
// tolerance; gain reduction is in dB and gets a looser bound.
void expectCloseToReference (const Deviation& d, const char* name)
{
    std::cout << "[ measured ] " << name << ": max |processor - reference| = " << d.samples
              << ", gain reduction " << d.gainReduction << " dB, peaks " << d.inputPeak << " / " << d.outputPeak << "\n";
    EXPECT_LT (d.samples, 1e-6) << name;
    EXPECT_LT (d.gainReduction, 1e-4) << name;
    EXPECT_LT (d.inputPeak, 1e-6) << name;
    EXPECT_LT (d.outputPeak, 1e-6) << name;
}
} // namespace

// Five fixed-setting cases covering mono and stereo input, mono and stereo output, three sample
// rates, uneven block sizes and blocks up to 4096.
TEST (ProcessorAudio, MatchesReferenceWithFixedSettings)
{
    struct Case
    {
        const char* name;
        int numIn, numOut;
        double fs;
        std::vector<int> blocks;
        Assignments initial;
    };
    const Case cases[] = {
        { "defaults, mono in, 32-sample blocks", 1, 2, 48000, { 32 }, {} },
        { "defaults, stereo, uneven blocks", 2, 2, 44100, { 1, 7, 100, 333, 64 }, {} },
        { "hot settings, mono in, 100-sample blocks", 1, 2, 48000, { 100 }, kHot },
        { "gentle settings, mono in and out", 1, 1, 96000, { 512 }, kGentle },
        { "hot settings, stereo, one large block", 2, 2, 48000, { 4096 }, kHot },
    };
    for (const auto& c : cases)
    {
        SideBySide run;
        run.numIn = c.numIn;
        run.numOut = c.numOut;
        run.fs = c.fs;
        run.blocks = c.blocks;
        // prepareToPlay is told the largest block the case will send, so no host block exceeds
        // what was announced.
        run.maxBlock = *std::max_element (c.blocks.begin(), c.blocks.end());
        run.initial = c.initial;
        expectCloseToReference (compareWithReference (run), c.name);
    }
}

TEST (ProcessorAudio, MatchesReferenceThroughParameterRamps)
{
    // Every 1500 samples the next set of knob moves lands, mid-ramp of the previous one.
    const std::vector<Assignments> moves {
        kHot,
        { { "ampDrive", 2.5f }, { "ampBass", 3.3f }, { "grindOn", 0 }, { "output", 3 } },
        { { "comp", 0 }, { "cab", 0 }, { "scoop", 4.2f } },
        { { "grindOn", 1 }, { "grind", 6.5f }, { "input", -12 } },
        { { "comp", 6 }, { "ampPresence", 7.7f }, { "ampTreble", 1.2f }, { "cab", 1 } },
        kGentle,
        { { "grindOn", 1 }, { "grind", 0 } },
        { { "grind", 10 }, { "ampBass", 5 }, { "input", 24 }, { "output", -24 } },
    };
    // Moves land when a block's start reaches the next multiple of 1500, e.g. start 3100 gives
    // step 2 and applies moves[1]; with uneven blocks that is at the first block starting at or
    // past the boundary, and the same move is applied again for each later block in its window.
    auto automate = [&moves] (VextromBassProcessor& proc, int start) {
        const auto step = (size_t) (start / 1500);
        // Step 0 (the first 1500 samples) keeps the defaults, and from start 13500 on, step 9 is
        // past the list, so nothing more changes before the run ends at 14000.
        if (step >= 1 && step <= moves.size())
            apply (proc, moves[step - 1]);
    };

    // Both passes use stereo output, the default.
    for (int numIn : { 1, 2 })
    {
        SideBySide run;
        run.numIn = numIn;
        run.blocks = { 1, 16, 100, 512, 33, 2 };
        run.totalSamples = 14000;
        run.automate = automate;
        expectCloseToReference (compareWithReference (run), numIn == 1 ? "ramps, mono in" : "ramps, stereo");
    }
}

TEST (ProcessorAudio, GrindPathStopsAfterItsRampAndRestartsFromSilence)
{
    // Grind at 10 on a loud signal, off at 0.2 s (its level ramps out over 30 ms and the path
    // idles with its histories frozen), on again at 0.3 s: the reference clears them first.
    SideBySide run;
    // Full-scale input, to drive the grind path hard.
    run.peak = 1.0f;
    // 64-sample blocks divide 9600 and 14400 exactly (150 and 225 blocks), so both switch moves
    // land on a block start.
    run.blocks = { 64 };
    // 19200 samples is 0.4 s at 48 kHz; the switch goes off at 0.2 s and back on at 0.3 s.
    run.totalSamples = 19200;
    run.initial = { { "grind", 10 } };
    run.automate = [] (VextromBassProcessor& proc, int start) {
        if (start == 9600)
            setParam (proc, "grindOn", 0);
        if (start == 14400)
            setParam (proc, "grindOn", 1);
    };
    expectCloseToReference (compareWithReference (run), "grind off and on again");
}

TEST (ProcessorAudio, SmallHostBlocksAfterSmallPrepare)
{
    // The oversampler is sized for a whole 32-sample sub-block even when the host announces 16.
    SideBySide run;
    // The host announces 16 samples and sends exactly that, below the 32-sample sub-block named
    // above.
    run.maxBlock = 16;
    run.blocks = { 16 };
    run.initial = kHot;
    expectCloseToReference (compareWithReference (run), "16-sample host blocks");
}
