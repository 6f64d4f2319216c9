#include "processor/PluginProcessor.h"

#include "dsp/Kernels.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "reference/ReferenceChain.h"
#include "support/KernelIsas.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

// The processor held against the plain per-sample reference chain: same host blocks, same
// parameter moves, outputs and meters within floating-point noise, with every set of block
// kernels this machine runs. The block kernels reorder the arithmetic and compute the
// clippers, logarithms and powers with their own vector code; a few units in the last place
// of float there grow through the amp's gain to about 1e-6 at the output, far inside the
// 1e-5 the chain is held to.

using namespace gravelo::test::audio;
using gravelo::reference::ReferenceChain;

namespace
{
using Assignments = std::vector<std::pair<const char*, float>>;

const Assignments kHot { { "comp", 10 }, { "ampDrive", 10 }, { "ampPresence", 10 }, { "ampBass", 0 }, { "ampTreble", 10 }, { "grind", 10 }, { "scoop", 10 }, { "cab", 1 }, { "input", 12 }, { "output", -6 } };
const Assignments kGentle { { "comp", 0 }, { "ampDrive", 0 }, { "ampPresence", 0 }, { "ampBass", 10 }, { "ampTreble", 0 }, { "grindOn", 0 }, { "scoop", 0 }, { "input", -6 }, { "output", 6 } };

void apply (VextromBassProcessor& proc, const Assignments& values)
{
    for (const auto& [id, value] : values)
        setParam (proc, id, value);
}

constexpr double kTolerance = 1e-5; // full scale 1.0

struct SideBySide
{
    int numIn = 1, numOut = 2;
    double fs = 48000.0;
    int maxBlock = 512;             // announced to prepareToPlay
    std::vector<int> blocks { 32 }; // host block sizes, cycled
    int totalSamples = 24000;
    float peak = 0.5f;
    int sameSidesUntil = 0; // a stereo input whose two sides carry the same samples up to here
    Assignments initial;
    // Called before each host block with the index of its first sample.
    std::function<void (VextromBassProcessor&, int)> automate;
    // The bus layout from a given sample on, changed between blocks without a new
    // prepareToPlay (as a host must not, but may); {0, 0} keeps the current one.
    std::function<std::pair<int, int> (int)> relayout;
};

struct Deviation
{
    double samples = 0, gainReduction = 0, inputPeak = 0, outputPeak = 0;
};

// Runs the processor and the reference side by side over the same host blocks.
Deviation compareWithReference (const SideBySide& run)
{
    VextromBassProcessor proc;
    int numIn = run.numIn, numOut = run.numOut;
    setLayout (proc, numIn, numOut);
    apply (proc, run.initial);
    proc.prepareToPlay (run.fs, run.maxBlock);

    ReferenceChain reference;
    reference.prepare (run.fs, run.maxBlock, settingsOf (proc));

    auto input = bassSignal (2, run.totalSamples, run.fs, run.peak);
    input.copyFrom (1, 0, input, 0, 0, std::min (run.sameSidesUntil, run.totalSamples));
    juce::MidiBuffer midi;
    Deviation d;

    size_t blockIndex = 0;
    for (int start = 0; start < run.totalSamples;)
    {
        const int len = std::min (run.blocks[blockIndex++ % run.blocks.size()], run.totalSamples - start);
        if (run.automate)
            run.automate (proc, start);
        if (run.relayout)
            if (const auto [in, out] = run.relayout (start); in > 0 && (in != numIn || out != numOut))
            {
                numIn = in;
                numOut = out;
                setLayout (proc, numIn, numOut);
            }

        const int channels = std::max (numIn, numOut);
        juce::AudioBuffer<float> actual (channels, len);
        for (int ch = 0; ch < channels; ++ch)
            if (ch < numIn)
                actual.copyFrom (ch, 0, input, ch, start, len);
            else
                juce::FloatVectorOperations::fill (actual.getWritePointer (ch), 0.25f, len); // whatever the host left there
        juce::AudioBuffer<float> expected (actual);

        proc.processBlock (actual, midi);
        const auto meters = reference.process (expected, numIn, numOut, settingsOf (proc));

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < len; ++i)
                d.samples = std::max (d.samples, (double) std::abs (actual.getSample (ch, i) - expected.getSample (ch, i)));
        d.gainReduction = std::max (d.gainReduction, (double) std::abs (proc.gainReductionDb.load() - meters.gainReductionDb));
        d.inputPeak = std::max (d.inputPeak, (double) std::abs (proc.inputPeak.load() - meters.inputPeak));
        d.outputPeak = std::max (d.outputPeak, (double) std::abs (proc.outputPeak.load() - meters.outputPeak));
        start += len;
    }
    return d;
}

void expectCloseToReference (const SideBySide& run, const std::string& name)
{
    // Every set of kernels this machine runs, the best (what a host gets) last.
    const auto best = vxb::kernels::bestIsa();
    for (auto isa : gravelo::test::availableIsas())
    {
        vxb::kernels::select (isa);
        const auto d = compareWithReference (run);
        const auto label = name + " (" + gravelo::test::nameOf (isa) + ")";
        std::cout << "[ measured ] " << label << ": max |processor - reference| = " << d.samples
                  << ", gain reduction " << d.gainReduction << " dB, peaks " << d.inputPeak << " / " << d.outputPeak << "\n";
        EXPECT_LT (d.samples, kTolerance) << label;
        EXPECT_LT (d.gainReduction, 1e-4) << label;
        EXPECT_LT (d.inputPeak, 1e-6) << label;
        EXPECT_LT (d.outputPeak, kTolerance) << label;
    }
    vxb::kernels::select (best);
}
} // namespace

// Every parameter that shapes the sound is one the reference chain takes: a new one without
// its plain form there fails here, before any comparison could pass by leaving it out.
TEST (ProcessorAudio, TheReferenceTakesEverySoundParameter)
{
    gravelo::reference::Settings settings;
    for (const auto& info : gravelo::params::kParams)
        if (info.id != std::string_view (gravelo::params::id::bypass))
        {
            EXPECT_NE (settings.field (info.id), nullptr) << info.id;
        }
}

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
        run.maxBlock = *std::max_element (c.blocks.begin(), c.blocks.end());
        run.initial = c.initial;
        expectCloseToReference (run, c.name);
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
    auto automate = [&moves] (VextromBassProcessor& proc, int start) {
        const auto step = (size_t) (start / 1500);
        if (step >= 1 && step <= moves.size())
            apply (proc, moves[step - 1]);
    };

    for (int numIn : { 1, 2 })
    {
        SideBySide run;
        run.numIn = numIn;
        run.blocks = { 1, 16, 100, 512, 33, 2 };
        run.totalSamples = 14000;
        run.automate = automate;
        expectCloseToReference (run, numIn == 1 ? "ramps, mono in" : "ramps, stereo");
    }
}

TEST (ProcessorAudio, GrindPathStopsAfterItsRampAndRestartsFromSilence)
{
    // Grind at 10 on a loud signal, off at 0.2 s (its level ramps out over 30 ms and the path
    // idles with its histories frozen), on again at 0.3 s: the reference clears them first.
    SideBySide run;
    run.peak = 1.0f;
    run.blocks = { 64 };
    run.totalSamples = 19200;
    run.initial = { { "grind", 10 } };
    run.automate = [] (VextromBassProcessor& proc, int start) {
        if (start == 9600)
            setParam (proc, "grindOn", 0);
        if (start == 14400)
            setParam (proc, "grindOn", 1);
    };
    expectCloseToReference (run, "grind off and on again");
}

TEST (ProcessorAudio, SmallHostBlocksAfterSmallPrepare)
{
    // The oversampler is sized for a whole 32-sample sub-block even when the host announces 16.
    SideBySide run;
    run.maxBlock = 16;
    run.blocks = { 16 };
    run.initial = kHot;
    expectCloseToReference (run, "16-sample host blocks");
}

TEST (ProcessorAudio, MatchesReferenceForEveryHostBlockSize)
{
    // From single samples to 4096 at once: sub-block remainders of every size, the kernels'
    // runs of 128 oversampled samples cut short, and blocks larger than announced.
    SideBySide run;
    run.blocks = { 1, 2, 3, 5, 15, 31, 32, 33, 127, 128, 255, 256, 1000, 2047, 4096, 17 };
    run.maxBlock = 4096;
    run.totalSamples = 16000;
    run.initial = kHot;
    expectCloseToReference (run, "block sizes 1 to 4096, mono in");
    run.numIn = 2;
    expectCloseToReference (run, "block sizes 1 to 4096, stereo");
}

TEST (ProcessorAudio, SidesThatStopSharingCarryOnFromTheSharedState)
{
    // While both sides get the same samples the chain runs once; the moment they part, the
    // second side must carry on from exactly where it would be had it run all along, with
    // knobs and the grind path moving across the change.
    auto moves = [] (VextromBassProcessor& proc, int start) {
        if (start == 3000)
            apply (proc, { { "ampDrive", 8.0f }, { "scoop", 6.0f }, { "cab", 1 } });
        if (start == 7000)
            apply (proc, { { "grindOn", 0 } });
        if (start == 9000)
            apply (proc, { { "grindOn", 1 }, { "grind", 9.0f }, { "comp", 2.0f } });
    };
    struct Case
    {
        const char* name;
        int numIn, numOut;
        std::pair<int, int> later; // layout from sample 5000 on
        int sameSidesUntil;
    };
    const Case cases[] = {
        { "mono in, then a stereo input", 1, 2, { 2, 2 }, 0 },
        { "stereo in, then a mono input", 2, 2, { 1, 2 }, 0 },
        { "mono in and out, then stereo out", 1, 1, { 1, 2 }, 0 },
        { "stereo out, then mono out", 1, 2, { 1, 1 }, 0 },
        { "stereo input with equal sides that part", 2, 2, { 0, 0 }, 6000 },
    };
    for (const auto& c : cases)
    {
        SideBySide run;
        run.numIn = c.numIn;
        run.numOut = c.numOut;
        run.blocks = { 256, 100, 7, 512 };
        run.totalSamples = 14000;
        run.initial = kHot;
        run.sameSidesUntil = c.sameSidesUntil;
        run.automate = moves;
        const auto later = c.later;
        run.relayout = [later] (int start) { return start >= 5000 ? later : std::make_pair (0, 0); };
        expectCloseToReference (run, c.name);
    }
}
