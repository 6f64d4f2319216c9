// The cabinet impulse response through the whole processor: what it plays, how it loads and
// refuses files, and how it travels in the state block and in user presets.
#include "processor/PluginProcessor.h"

#include "processor/CabinetIrTestSupport.h"
#include "processor/PresetTestSupport.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace gravelo::test::audio;
using namespace gravelo::test::cabinet;

namespace
{
// kLength is half a second at kFs (24000 / 48000); every render in this file uses both, so outputs
// compared sample by sample line up.
constexpr double kFs = 48000.0;
constexpr int kLength = 24000;

// The processor's output for the bass line (a second channel with its own stretch when stereo),
// in host blocks of 256 after the settings and the response were given.
juce::AudioBuffer<float> render (VextromBassProcessor& proc, int numIn = 1)
{
    // The layout is set before prepareToPlay so the processor is prepared for the chosen input
    // count; numIn 1 gives one input and two outputs.
    setLayout (proc, numIn, 2);
    proc.prepareToPlay (kFs, 256);
    auto audio = bassSignal (2, kLength, kFs, 0.5f);
    juce::MidiBuffer midi;
    for (int start = 0; start < kLength; start += 256)
    {
        // The block borrows the channel pointers of `audio` at offset `start`, so processBlock
        // works in place and `audio` is returned processed. The last block is short: 24000 = 93 ×
        // 256 + 192, so it holds 192 samples.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, std::min (256, kLength - start));
        proc.processBlock (block, midi);
    }
    return audio;
}

// Each call builds a fresh processor, so nothing carries over between two renders compared in one
// test. A default File means no response is loaded. EXPECT rather than ASSERT lets a failed load
// still render.
juce::AudioBuffer<float> renderWithCab (bool cab, const juce::File& ir = {}, int numIn = 1)
{
    VextromBassProcessor proc;
    setParam (proc, "cab", cab ? 1.0f : 0.0f);
    if (ir != juce::File())
    {
        EXPECT_TRUE (proc.loadCabinetIr (ir).wasOk());
    }
    return render (proc, numIn);
}

class ProcessorCabinet : public testsupport::ScratchFolderTest
{
protected:
    // Writes the buffer into the scratch folder and returns its path even if writing failed; the
    // failure is recorded under the file's name. The defaults are kFs, WAV and 32 bits.
    juce::File file (const juce::String& name, const juce::AudioBuffer<float>& audio, double rate = kFs, Format format = Format::wav, int bits = 32)
    {
        auto f = scratch.getChildFile (name);
        EXPECT_TRUE (writeAudio (f, audio, rate, format, bits)) << name;
        return f;
    }
};
} // namespace

// A response of a single 1.0 is no cab at all: CAB off's output, on time.
TEST_F (ProcessorCabinet, AUnitResponseSoundsLikeCabOffWithNoAddedDelay)
{
    const auto off = renderWithCab (false);
    // taps (1, 1, …) is one channel of one sample holding 1.0 at index 0, so convolving with it
    // should leave the signal as it was.
    const auto unit = renderWithCab (true, file ("unit.wav", taps (1, 1, { { 0, 1.0f } })));
    float worst = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kLength; ++i)
            worst = std::max (worst, std::abs (unit.getSample (ch, i) - off.getSample (ch, i)));
    std::cout << "[ measured ] unit response against CAB off: largest difference " << worst << "\n";
    // The largest difference over both channels is compared, so one stray sample anywhere fails
    // the test.
    EXPECT_LT (worst, 1e-6f);

    VextromBassProcessor proc;
    // This reuses the file written above. Its load was already checked inside renderWithCab, so
    // the result is not checked again here.
    proc.loadCabinetIr (scratch.getChildFile ("unit.wav"));
    proc.prepareToPlay (kFs, 256);
    // Prepared with a response loaded, the latency is still 4, the same figure
    // FullBlendIsTheAlignedDryInput expects with no response.
    EXPECT_EQ (proc.getLatencySamples(), 4) << "the latency hosts are told stays the chain's";
}

// y[n] = 0.6 x[n] - 0.3 x[n - 48] + 0.1 x[n - 3000], x being CAB off's output.
TEST_F (ProcessorCabinet, ATwoTapResponseGivesTheHandComputedOutput)
{
    const auto off = renderWithCab (false);
    // The response is 3001 samples long because a tap at index 3000 needs one more. With `true`
    // the second channel is the first negated, as the check on the right side below shows. One
    // input feeds both sides.
    const auto shaped = renderWithCab (true, file ("taps.wav", taps (2, 3001, { { 0, 0.6f }, { 48, -0.3f }, { 3000, 0.1f } }, true)), 1);
    float worst = 0.0f;
    for (int i = 0; i < kLength; ++i)
    {
        // Indices before 0 read as silence, as the convolution starts from nothing. For i < 48
        // only the first tap adds; for i < 3000 the third adds nothing.
        const auto x = [&] (int at) { return at >= 0 ? off.getSample (0, at) : 0.0f; };
        const float left = 0.6f * x (i) - 0.3f * x (i - 48) + 0.1f * x (i - 3000);
        // The right side must equal minus the left, since its response channel is the mirror of
        // the left one. CAB off's left channel serves as x for both sides.
        worst = std::max ({ worst, std::abs (shaped.getSample (0, i) - left), std::abs (shaped.getSample (1, i) + left) });
    }
    std::cout << "[ measured ] taps 0.6, -0.3 at 48 and 0.1 at 3000 (right side mirrored): largest difference " << worst << "\n";
    EXPECT_LT (worst, 1e-6f);
}

// Forgotten, the pedal is back on its built-in cab to the bit once the 30 ms fade is over.
TEST_F (ProcessorCabinet, ForgettingReturnsToTheBuiltInCabExactly)
{
    // A 500-sample response with taps at its first and last samples.
    const auto irFile = file ("room.wav", taps (1, 500, { { 0, 0.5f }, { 499, 0.25f } }));
    VextromBassProcessor plain, forgetting;
    // Both processors get identical settings and preparation, so before the load and after the
    // fade their outputs must match bit for bit.
    for (auto* proc : { &plain, &forgetting })
    {
        setParam (*proc, "cab", 1.0f);
        proc->prepareToPlay (kFs, 256);
    }
    const auto audio = bassSignal (2, kLength, kFs, 0.5f);
    juce::MidiBuffer midi;
    for (int start = 0; start < kLength; start += 256)
    {
        // 2560 is the start of block 10. The load is made between blocks on this same thread.
        if (start == 2560)
        {
            ASSERT_TRUE (forgetting.loadCabinetIr (irFile).wasOk());
        }
        // 10240 is the start of block 40.
        if (start == 10240)
            forgetting.forgetCabinetIr();
        const int len = std::min (256, kLength - start);
        // Only channel 0 is filled from `audio` and only channel 0 is compared.
        juce::AudioBuffer<float> a (2, len), b (2, len);
        for (auto* buffer : { &a, &b })
            buffer->copyFrom (0, 0, audio, 0, start, len);
        plain.processBlock (a, midi);
        forgetting.processBlock (b, midi);

        // The window where the two may differ runs from the load to 10240 + 1536. 1536 samples is
        // six blocks, 32 ms at 48 kHz, which covers the 30 ms (1440-sample) fade rounded up to
        // whole blocks. Outside it equality is exact.
        const bool irPlays = start >= 2560 && start < 10240 + 1536;
        for (int i = 0; i < len && ! irPlays; ++i)
            ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << "sample " << start + i;
        // Block 20 lies well inside the window. A difference above 1e-4 at one sample shows the
        // loaded response really changes the output.
        if (start == 5120)
        {
            EXPECT_GT (std::abs (a.getSample (0, 100) - b.getSample (0, 100)), 1e-4f) << "the response plays";
        }
    }
    EXPECT_FALSE (forgetting.hasCabinetIr());
}

// The response travels in the state block: a fresh instance plays exactly what the first did.
TEST_F (ProcessorCabinet, AStateWithAResponseRestoresItInAFreshInstance)
{
    VextromBassProcessor source;
    setParam (source, "cab", 1.0f);
    // A 7000-sample stereo response, mirrored, written at 44.1 kHz rather than the processor's 48
    // kHz.
    auto ir = taps (2, 7000, { { 0, 0.7f }, { 11, 0.2f }, { 6999, -0.05f } }, true);
    ASSERT_TRUE (source.loadCabinetIr (file ("My Cab 4x10.wav", ir, 44100.0)).wasOk());
    juce::MemoryBlock state;
    source.getStateInformation (state);

    VextromBassProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (restored.hasCabinetIr());
    // The name is the file name without its extension, with spaces kept.
    EXPECT_EQ (restored.cabinetIrName(), "My Cab 4x10");
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // Byte-for-byte equality shows the response goes through restore and save unchanged.
    EXPECT_EQ (again, state) << "saved again, the same block";

    // Both are rendered with the same input and block size. ASSERT_EQ demands identical output, so
    // the restored response must play exactly as the loaded one.
    const auto expected = render (source, 1);
    const auto actual = render (restored, 1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kLength; ++i)
        {
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;
        }

    // A block from before responses existed, or saved without one, plays the built-in cab.
    VextromBassProcessor plain;
    juce::MemoryBlock withoutIr;
    plain.getStateInformation (withoutIr);
    // The saved block is parsed back into XML. Every child must be a PARAM element, so a block
    // without a response adds nothing else.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (withoutIr.getData(), (int) withoutIr.getSize());
    ASSERT_NE (xml, nullptr);
    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM") << "nothing new in a block without a response";
    }
    // Restoring a block without a response into an instance that holds one clears it.
    restored.setStateInformation (withoutIr.getData(), (int) withoutIr.getSize());
    EXPECT_FALSE (restored.hasCabinetIr());
}

TEST_F (ProcessorCabinet, ReadsWavAiffAndFlacMonoAndStereoAtAnyRate)
{
    // Each row varies format, bit depth, channel count and rate, from 22050 to 96000 Hz.
    const struct
    {
        const char* name;
        Format format;
        int bits, channels;
        double rate;
    } files[] = {
        { "float.wav", Format::wav, 32, 1, 48000 },
        { "cab.aiff", Format::aiff, 24, 2, 44100 },
        { "cab.flac", Format::flac, 24, 2, 96000 },
        { "low.flac", Format::flac, 16, 1, 22050 },
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.name);
        VextromBassProcessor proc;
        setParam (proc, "cab", 1.0f);
        const auto result = proc.loadCabinetIr (file (f.name, taps (f.channels, 2000, { { 0, 0.5f }, { 700, 0.25f } }), f.rate, f.format, f.bits));
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        // The reported name comes from the file name alone, whatever the format.
        EXPECT_EQ (proc.cabinetIrName(), juce::File (f.name).getFileNameWithoutExtension());
        const auto out = render (proc, 1);
        // A peak above 0.01 over the whole render shows the loaded response lets the signal
        // through.
        EXPECT_GT (out.getMagnitude (0, kLength), 0.01f);
    }
}

// Whatever cannot serve is refused with its reason, and the response loaded before stays.
TEST_F (ProcessorCabinet, FilesThatCannotServeAreRefusedAndChangeNothing)
{
    // The text carries a .wav name, so it has to be refused for its content, not its extension.
    const auto text = scratch.getChildFile ("notes.wav");
    text.replaceWithText ("RIFF but not really a wave file");
    // A file of zero bytes.
    const auto empty = scratch.getChildFile ("zero.wav");
    empty.create();
    // One channel with no samples, written as a valid but empty WAV.
    juce::AudioBuffer<float> none (1, 0);
    juce::AudioBuffer<float> nan = taps (1, 10, { { 0, 1.0f } });
    // Sample 5 is set to NaN, so the load must reject non-numbers anywhere in the data.
    nan.setSample (0, 5, std::numeric_limits<float>::quiet_NaN());

    const struct
    {
        juce::File file;
        const char* reason;
    } cases[] = {
        { scratch.getChildFile ("missing.wav"), "does not exist" },
        { text, "is not a WAV, AIFF or FLAC audio file" },
        { empty, "is not a WAV, AIFF or FLAC audio file" },
        { file ("empty.wav", none), "holds no samples" },
        { file ("long.wav", taps (1, 96001, { { 0, 1.0f } })), "is 2.01 s long; an impulse response may last at most 2 s" },
        { file ("long96.flac", taps (1, 192001, { { 0, 1.0f } }), 96000.0, Format::flac, 24), "may last at most 2 s" },
        { file ("three.wav", taps (3, 100, { { 0, 1.0f } })), "has 3 channels; an impulse response has one or two" },
        { file ("silent.wav", taps (1, 100, {})), "holds only silence" },
        { file ("nan.wav", nan), "holds samples that are not numbers" },
    };

    VextromBassProcessor proc;
    // A good response is loaded first. Every refused file below must leave its name, "good", in
    // place.
    ASSERT_TRUE (proc.loadCabinetIr (file ("good.wav", taps (1, 64, { { 0, 1.0f } }))).wasOk());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        const auto result = proc.loadCabinetIr (c.file);
        EXPECT_TRUE (result.failed());
        // Each message opens with the file's name and then contains its reason. The long cases are
        // one sample past 2 s at 48 kHz and at 96 kHz, so the limit is on duration, not sample
        // count.
        EXPECT_TRUE (result.getErrorMessage().startsWith (c.file.getFileName())) << result.getErrorMessage();
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        EXPECT_EQ (proc.cabinetIrName(), "good");
    }
}

// The fixture adds no members of its own.
class ProcessorCabinetPresets : public gravelo::test::PresetFolderTest
{
};

// A user preset carries its response; one without a response returns to the built-in cab.
TEST_F (ProcessorCabinetPresets, AUserPresetCarriesItsResponse)
{
    // The response file sits in its own temporary folder, deleted before `player` loads anything.
    // So the preset must carry the response's data, not a path to it.
    const auto scratch = testsupport::uniqueTempFolder ("gravelo-ir");
    ASSERT_TRUE (scratch.createDirectory());
    const auto irFile = scratch.getChildFile ("Closed Back.wav");
    ASSERT_TRUE (writeAudio (irFile, taps (1, 300, { { 0, 0.9f }, { 299, 0.1f } }), 48000));

    VextromBassProcessor author;
    // "Dry" is saved before any response is loaded.
    ASSERT_TRUE (author.saveUserPreset ("Dry"));
    ASSERT_TRUE (author.loadCabinetIr (irFile).wasOk());
    ASSERT_TRUE (author.saveUserPreset ("With Cab"));
    scratch.deleteRecursively();

    VextromBassProcessor player;
    ASSERT_TRUE (player.loadUserPreset ("With Cab"));
    EXPECT_EQ (player.cabinetIrName(), "Closed Back");
    // A preset just loaded counts as unmodified, response included.
    EXPECT_FALSE (player.isPresetModified());
    ASSERT_TRUE (player.loadUserPreset ("Dry"));
    EXPECT_FALSE (player.hasCabinetIr());

    // Factory presets switch the cab off and leave a loaded response alone.
    ASSERT_TRUE (player.loadUserPreset ("With Cab"));
    // Program 2 is "Big Grind". Choosing it keeps the loaded response's name.
    player.setCurrentProgram (2);
    EXPECT_EQ (player.cabinetIrName(), "Closed Back");
}
