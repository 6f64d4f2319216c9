// gravelo-render run as a program: its command-line contract, its errors and its output.
#include "processor/PluginProcessor.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

namespace
{
// One run of the tool: its exit code (-1 when it did not exit by itself) and what it wrote to
// stdout and stderr.
struct RunResult
{
    int exitCode = -1;
    juce::String out, err;
};

class RenderTool : public testsupport::ScratchFolderTest
{
protected:
    // Quotes each argument, sends stdout and stderr to fixed files in the scratch folder and reads
    // them back. Each call overwrites both files, so earlier output survives only in the returned
    // RunResult.
    RunResult run (const juce::StringArray& args)
    {
        using testsupport::shellQuote;
        const auto outFile = scratch.getChildFile ("stdout.txt"), errFile = scratch.getChildFile ("stderr.txt");
        RunResult r;
        r.exitCode = testsupport::runShell (testsupport::commandLine (GRAVELO_RENDER_PATH, args) + " > " + shellQuote (outFile.getFullPathName())
                                            + " 2> " + shellQuote (errFile.getFullPathName()) + " < /dev/null");
        r.out = outFile.loadFileAsString();
        r.err = errFile.loadFileAsString();
        return r;
    }

    // The channel count comes from the buffer. The writer is destroyed on return, which completes
    // the file before it is used.
    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double fs, int bits = 32)
    {
        auto file = scratch.getChildFile (name);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (file.createOutputStream().release(), fs, (unsigned) audio.getNumChannels(), bits, {}, 0));
        EXPECT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        return file;
    }

    // Returns an empty buffer when the file is not a readable WAV. If FS and BITS are given, they
    // receive the file's rate and bit depth.
    static juce::AudioBuffer<float> readWav (const juce::File& file, double* fs = nullptr, int* bits = nullptr)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> r (wav.createReaderFor (file.createInputStream().release(), true));
        if (r == nullptr)
            return {};
        juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
        r->read (&b, 0, b.getNumSamples(), 0, true, true);
        if (fs)
            *fs = r->sampleRate;
        if (bits)
            *bits = (int) r->bitsPerSample;
        return b;
    }

    // Channel ch is offset in phase by ch radians, so the channels of a stereo tone differ. This
    // lets a test see whether they stay apart.
    static juce::AudioBuffer<float> tone (int channels, int length, double fs, double hz, float amp)
    {
        juce::AudioBuffer<float> b (channels, length);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                b.setSample (ch, i, amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / fs + ch));
        return b;
    }
};

// The comparison is exact, not approximate. A failed ASSERT returns only from this helper, so the
// calling test goes on after reporting it.
void expectSameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "ch " << ch << " sample " << i;
}
} // namespace

TEST_F (RenderTool, BadInputGivesOneLineErrorAndNoOutput)
{
    const auto good = writeWav ("in.wav", tone (1, 1000, 48000, 110, 0.5f), 48000);
    const auto notAudio = scratch.getChildFile ("text.wav");
    // A text file with a .wav name: a reader must refuse it. It doubles as a bad state file and a
    // bad cabinet response.
    notAudio.replaceWithText ("this is not audio at all");
    // Three channels: refused both as a take and as a cabinet response.
    const auto threeCh = writeWav ("three.wav", tone (3, 100, 48000, 110, 0.5f), 48000);
    const auto out = scratch.getChildFile ("out.wav").getFullPathName();
    const auto in = good.getFullPathName();

    // Each row is a job the tool must refuse: unreadable takes, --set values that are not numbers
    // or name no control, bad block sizes, an unknown flag, a missing --in or --out, unknown
    // presets, bad states, an output folder that does not exist, bad --cab-ir files, and tuner
    // references it does not accept. "6" is one past the six factory presets, numbered 0 to 5.
    const juce::StringArray cases[] = {
        { "--in", scratch.getChildFile ("missing.wav").getFullPathName(), "--out", out },
        { "--in", notAudio.getFullPathName(), "--out", out },
        { "--in", threeCh.getFullPathName(), "--out", out },
        { "--in", in, "--out", out, "--set", "volume=3" },
        { "--in", in, "--out", out, "--set", "ampDrive=loud" },
        { "--in", in, "--out", out, "--set", "ampDrive=" },
        { "--in", in, "--out", out, "--set", "ampDrive" },
        { "--in", in, "--out", out, "--block", "0" },
        { "--in", in, "--out", out, "--block", "65537" },
        { "--in", in, "--out", out, "--block", "12.5" },
        { "--in", in, "--out", out, "--frobnicate" },
        { "--in", in },
        { "--out", out },
        { "--in", in, "--out", out, "--preset", "No Such Preset" },
        { "--in", in, "--out", out, "--preset", "6" },
        { "--in", in, "--out", out, "--user-preset", "Nobody" },
        { "--in", in, "--out", out, "--state", notAudio.getFullPathName() },
        { "--in", in, "--out", out, "--state", scratch.getChildFile ("missing.state").getFullPathName() },
        { "--in", in, "--out", scratch.getChildFile ("no/such/folder/out.wav").getFullPathName() },
        { "--in", in, "--out", out, "--cab-ir", notAudio.getFullPathName() },
        { "--in", in, "--out", out, "--cab-ir", threeCh.getFullPathName() },
        { "--in", in, "--out", out, "--cab-ir", scratch.getChildFile ("missing.wav").getFullPathName() },
        { "--in", in, "--out", out, "--cab-ir" },
        { "--in", in, "--pitch-track", "--tuner-reference", "414" },
        { "--in", in, "--pitch-track", "--tuner-reference", "467" },
        { "--in", in, "--pitch-track", "--tuner-reference", "440.5" },
        { "--in", in, "--pitch-track", "--tuner-reference", "A" },
    };

    for (const auto& args : cases)
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        const auto r = run (args);
        EXPECT_NE (r.exitCode, 0);
        EXPECT_TRUE (r.err.startsWith ("gravelo-render: ")) << r.err;
        EXPECT_EQ (r.err.trimEnd().indexOfChar ('\n'), -1) << "more than one line: " << r.err;
        // OUT is shared by every case, so a refusal that still wrote it would also fail all later
        // cases.
        EXPECT_FALSE (scratch.getChildFile ("out.wav").exists());
        // A refused job must not leave a *.tmp file behind in the output's folder.
        EXPECT_EQ (scratch.findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);
    }
}

// The output is never a file the job reads: not the take by its own name, nor through a link,
// a hard link or another path to it; the take stays as it was.
TEST_F (RenderTool, NeverWritesOverWhatItReads)
{
    // A 24-bit take, so the byte snapshot below belongs to this file alone.
    const auto take = writeWav ("di.wav", tone (1, 2000, 48000, 41.2, 0.5f), 48000, 24);
    const auto original = take.loadFileAsString();
    const auto state = scratch.getChildFile ("saved.state");
    // With neither --in nor --out, the tool only writes a state. That state is read back in the
    // last case.
    ASSERT_EQ (run ({ "--save-state", state.getFullPathName() }).exitCode, 0);
    ASSERT_EQ (::symlink (take.getFullPathName().toRawUTF8(), scratch.getChildFile ("link.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::link (take.getFullPathName().toRawUTF8(), scratch.getChildFile ("hard.wav").getFullPathName().toRawUTF8()), 0);
    // "sub" must exist so that sub/../di.wav resolves to the take itself.
    scratch.getChildFile ("sub").createDirectory();

    const auto in = take.getFullPathName();
    // Each case reaches a file the job reads by a second route: the same name, a symlink, a hard
    // link, a path through "..", the link as input, --save-state onto the take, and --out onto the
    // --state file.
    const juce::StringArray cases[] = {
        { "--in", in, "--out", in },
        { "--in", in, "--out", scratch.getChildFile ("link.wav").getFullPathName() },
        { "--in", in, "--out", scratch.getChildFile ("hard.wav").getFullPathName() },
        { "--in", in, "--out", scratch.getChildFile ("sub/../di.wav").getFullPathName() },
        { "--in", scratch.getChildFile ("link.wav").getFullPathName(), "--out", in },
        { "--in", in, "--out", scratch.getChildFile ("out.wav").getFullPathName(), "--save-state", in },
        { "--in", in, "--out", state.getFullPathName(), "--state", state.getFullPathName() },
    };
    for (const auto& args : cases)
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        const auto r = run (args);
        // A job that would overwrite its own input exits with 2.
        EXPECT_EQ (r.exitCode, 2);
        EXPECT_TRUE (r.err.startsWith ("gravelo-render: ")) << r.err;
        EXPECT_TRUE (r.err.contains ("itself")) << r.err;
        EXPECT_EQ (r.err.trimEnd().indexOfChar ('\n'), -1) << "more than one line: " << r.err;
        // The take must be byte for byte what it was before the run.
        EXPECT_EQ (take.loadFileAsString(), original);
        EXPECT_FALSE (scratch.getChildFile ("out.wav").exists());
    }
}

// The output's header is the one every reader takes without a warning: an 18-byte format chunk
// for 32-bit float (its extension size 0) and a "fact" chunk with the length.
TEST_F (RenderTool, WritesAFloatWavHeaderReadersTakeWithoutWarnings)
{
    // 1234 mono frames at 44100 Hz. The checks below expect a stereo float file of the same
    // length.
    const auto in = writeWav ("in.wav", tone (1, 1234, 44100, 55.0, 0.5f), 44100);
    const auto out = scratch.getChildFile ("out.wav");
    ASSERT_EQ (run ({ "--in", in.getFullPathName(), "--out", out.getFullPathName() }).exitCode, 0);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (out.loadFileAsData (bytes));
    const auto* b = static_cast<const unsigned char*> (bytes.getData());
    // Both readers decode little-endian fields, as WAV stores them.
    const auto u32 = [b] (size_t at) { return (unsigned) b[at] | (unsigned) b[at + 1] << 8 | (unsigned) b[at + 2] << 16 | (unsigned) b[at + 3] << 24; };
    const auto u16 = [b] (size_t at) { return (unsigned) b[at] | (unsigned) b[at + 1] << 8; };
    ASSERT_EQ (juce::String::fromUTF8 ((const char*) b, 4), "RIFF");
    // The RIFF size counts everything after the "RIFF" tag and the size field itself: file size -
    // 8.
    EXPECT_EQ (u32 (4), bytes.getSize() - 8);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b + 8, 8), "WAVEfmt ");
    // A format chunk of 18 bytes: the 16 standard bytes plus a 2-byte extension size.
    EXPECT_EQ (u32 (16), 18u);
    EXPECT_EQ (u16 (20), 3u); // IEEE float
    EXPECT_EQ (u16 (22), 2u); // two channels
    EXPECT_EQ (u32 (24), 44100u);
    // Byte rate = rate × block align = 44100 × 8, where 8 = two channels × four bytes.
    EXPECT_EQ (u32 (28), 44100u * 8);
    EXPECT_EQ (u16 (32), 8u);
    EXPECT_EQ (u16 (34), 32u);
    EXPECT_EQ (u16 (36), 0u); // no extension
    // The fact chunk starts at 38 = 12 (RIFF header) + 8 (fmt header) + 18.
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b + 38, 4), "fact");
    EXPECT_EQ (u32 (42), 4u);
    EXPECT_EQ (u32 (46), 1234u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b + 50, 4), "data");
    // Data is 1234 frames × 8 bytes = 9872. The 58-byte header is 12 + 26 (fmt) + 12 (fact) + 8
    // (data header).
    EXPECT_EQ (u32 (54), 1234u * 8);
    EXPECT_EQ (bytes.getSize(), 58u + 1234u * 8);

    // Runs only where sox is installed. sox reads the file to its null output, and anything it
    // prints on stderr counts as a complaint.
    if (juce::File ("/usr/bin/sox").existsAsFile())
    {
        const auto errFile = scratch.getChildFile ("sox.txt");
        testsupport::runShell ("sox " + testsupport::shellQuote (out.getFullPathName()) + " -n 2> " + testsupport::shellQuote (errFile.getFullPathName()));
        EXPECT_EQ (errFile.loadFileAsString().trim(), "") << "sox complains";
    }
}

TEST_F (RenderTool, HelpPrintsUsage)
{
    const auto r = run ({ "--help" });
    EXPECT_EQ (r.exitCode, 0);
    // Usage goes to stdout with exit code 0, not to stderr as an error.
    EXPECT_TRUE (r.out.startsWith ("usage: gravelo-render")) << r.out;
    EXPECT_TRUE (r.out.contains ("--set ID=VALUE"));
}

TEST_F (RenderTool, MonoFileGivesStereoFloatOutputOfSameRateAndLength)
{
    // 44100 / 3 + 17 = 14717 samples.
    const int length = 44100 / 3 + 17; // the last block is shorter
    // A 16-bit take, so a 32-bit result shows the output format does not follow the input's.
    const auto in = writeWav ("in.wav", tone (1, length, 44100, 82.4, 0.3f), 44100, 16);
    const auto out = scratch.getChildFile ("out.wav");
    ASSERT_EQ (run ({ "--in", in.getFullPathName(), "--out", out.getFullPathName() }).exitCode, 0);

    double fs = 0;
    int bits = 0;
    const auto audio = readWav (out, &fs, &bits);
    EXPECT_EQ (fs, 44100.0);
    EXPECT_EQ (bits, 32);
    ASSERT_EQ (audio.getNumChannels(), 2);
    ASSERT_EQ (audio.getNumSamples(), length);

    float peak = 0;
    for (int i = 0; i < length; ++i)
    {
        // The mono take is played identically on both sides.
        ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i)) << i;
        peak = std::max (peak, std::abs (audio.getSample (0, i)));
    }
    // A peak above 0.01 shows the render is not silent.
    EXPECT_GT (peak, 0.01f);
}

TEST_F (RenderTool, OutputIsTheProcessorsOwnOutputBlockByBlock)
{
    const double fs = 48000;
    // 5000 samples in blocks of 100 gives 50 full blocks.
    const int length = 5000, block = 100;
    const auto input = tone (2, length, fs, 98.0, 0.4f);
    const auto in = writeWav ("stereo.wav", input, fs);
    const auto out = scratch.getChildFile ("out.wav");
    ASSERT_EQ (run ({ "--in", in.getFullPathName(), "--out", out.getFullPathName(), "--block", juce::String (block),
                      "--set", "ampDrive=7", "--set", "grindOn=0", "--set", "input=-3.5" })
                   .exitCode,
               0);

    // The same job done in-process through the host-side API.
    VextromBassProcessor proc;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (proc.setBusesLayout (layout));
    for (auto [id, v] : { std::pair { "ampDrive", 7.0f }, { "grindOn", 0.0f }, { "input", -3.5f } })
        proc.apvts.getParameter (id)->setValueNotifyingHost (proc.apvts.getParameter (id)->convertTo0to1 (v));
    proc.prepareToPlay (fs, block);
    juce::AudioBuffer<float> expected (2, length);
    juce::MidiBuffer midi;
    for (int pos = 0; pos < length; pos += block)
    {
        const int n = std::min (block, length - pos);
        // Each block is copied into its own buffer, processed in place and copied into EXPECTED at
        // the same position.
        juce::AudioBuffer<float> b (2, n);
        for (int ch = 0; ch < 2; ++ch)
            b.copyFrom (ch, 0, input, ch, pos, n);
        proc.processBlock (b, midi);
        for (int ch = 0; ch < 2; ++ch)
            expected.copyFrom (ch, pos, b, ch, 0, n);
    }
    // Equality is exact: the tool must run the same processor, with the same settings and block
    // size, on the same audio.
    expectSameAudio (readWav (out), expected);
}

TEST_F (RenderTool, BypassTunerMuteAndValueClamping)
{
    const double fs = 48000;
    const auto input = tone (1, 3000, fs, 55.0, 0.5f);
    const auto in = writeWav ("in.wav", input, fs).getFullPathName();
    // Appends EXTRA to the in/out arguments and returns the decoded output. A failed run is
    // reported, and an unreadable output comes back as an empty buffer.
    auto render = [&] (const juce::String& name, juce::StringArray extra) {
        const auto out = scratch.getChildFile (name);
        juce::StringArray args { "--in", in, "--out", out.getFullPathName() };
        args.addArray (extra);
        EXPECT_EQ (run (args).exitCode, 0) << args.joinIntoString (" ");
        return readWav (out);
    };

    // Bypass passes the input unchanged to both sides, delayed by the latency (4 samples) as
    // the processed sound is.
    const auto bypassed = render ("bypass.wav", { "--bypass" });
    ASSERT_EQ (bypassed.getNumSamples(), input.getNumSamples());
    constexpr int kLatency = 4;
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        // For i < 4 the expected sample is 0; from there it is input[i - 4].
        const float expected = i < kLatency ? 0.0f : input.getSample (0, i - kLatency);
        ASSERT_EQ (bypassed.getSample (0, i), expected) << i;
        ASSERT_EQ (bypassed.getSample (1, i), expected) << i;
    }

    // Tuner with muting: silence.
    const auto muted = render ("muted.wav", { "--tuner-mute" });
    // getMagnitude is the largest absolute sample, so 0 means every sample of both channels is
    // silent.
    EXPECT_EQ (muted.getMagnitude (0, muted.getNumSamples()), 0.0f);

    // Tracking the pitch listens without muting: the rendered file is the plain render.
    expectSameAudio (render ("tracked.wav", { "--pitch-track" }), render ("plain.wav", {}));

    // Values are clamped to the range and snapped to the step, as the parameter does.
    expectSameAudio (render ("a.wav", { "--set", "output=-100" }), render ("b.wav", { "--set", "output=-24" }));
    // 7.004 snaps to 7, so both renders match exactly.
    expectSameAudio (render ("c.wav", { "--set", "ampDrive=7.004" }), render ("d.wav", { "--set", "ampDrive=7" }));
}

TEST_F (RenderTool, ListsFactoryThenUserPresetsUnderHeadings)
{
    {
        // A preset saved through the processor, so the tool lists what the plug-in itself writes.
        VextromBassProcessor proc;
        ASSERT_TRUE (proc.saveUserPreset ("Zed Tone"));
    }
    const auto folder = VextromBassProcessor().getUserPresetFolder();
    // One file that is not XML and one empty file: both must be left out with a reason on stderr.
    folder.getChildFile ("Broken.gravelo").replaceWithText ("garbage, not XML");
    folder.getChildFile ("Empty.gravelo").create();

    const auto r = run ({ "--list-presets" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    const auto lines = juce::StringArray::fromLines (r.out.trimEnd());
    const juce::StringArray factory { "Default", "Articulate Rock", "Big Grind", "2000s Pop Punk", "Grind God", "Scooper" };
    // Nine lines: a heading, six factory names, a heading and Zed Tone. Broken and Empty are not
    // listed.
    ASSERT_EQ (lines.size(), 9) << r.out;
    EXPECT_EQ (lines[0], "# Factory presets");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (lines[i + 1], factory[i]);
    EXPECT_TRUE (lines[7].startsWith ("# User presets"));
    EXPECT_EQ (lines[8], "Zed Tone");
    EXPECT_TRUE (r.err.contains ("Broken.gravelo is not listed: the file is not XML")) << r.err;
    EXPECT_TRUE (r.err.contains ("Empty.gravelo is not listed: the file is empty")) << r.err;

    // A user preset by --preset too; a broken one says why.
    const auto in = writeWav ("in.wav", tone (1, 500, 48000, 55.0, 0.3f), 48000).getFullPathName();
    const auto out = scratch.getChildFile ("o.wav").getFullPathName();
    EXPECT_EQ (run ({ "--in", in, "--out", out, "--preset", "Zed Tone" }).exitCode, 0);
    const auto broken = run ({ "--in", in, "--out", out, "--user-preset", "Broken" });
    // A broken user preset exits with 1, unlike the 2 for a job that would overwrite its input.
    EXPECT_EQ (broken.exitCode, 1);
    EXPECT_TRUE (broken.err.trimEnd().endsWith (": the file is not XML")) << broken.err;

    // Removes the files this test added to the user preset folder.
    for (const auto* name : { "Zed Tone", "Broken", "Empty" })
        folder.getChildFile (juce::String (name) + ".gravelo").deleteFile();
}

// A value --set cannot hold is taken as the knob would take it, and said (the job still runs).
TEST_F (RenderTool, ValuesOutsideWhatAControlHoldsAreSaid)
{
    const auto in = writeWav ("in.wav", tone (1, 500, 48000, 55.0, 0.3f), 48000).getFullPathName();
    const auto out = scratch.getChildFile ("o.wav").getFullPathName();
    // SET is the --set argument. SAID is the warning expected on stderr, or empty when nothing
    // should be said.
    const struct
    {
        const char* set;
        const char* said;
    } cases[] = {
        { "cab=2", "warning: cab is a switch, 0 or 1; 2 counts as 1" },
        { "grindOn=0.5", "warning: grindOn is a switch, 0 or 1; 0.5 counts as 1" },
        { "ampDrive=42", "warning: ampDrive=42 is outside 0..10; using 10" },
        { "input=-30", "warning: input=-30 is outside -24..24; using -24" },
        { "ampDrive=7", "" },
        { "cab=0", "" },
    };
    for (const auto& c : cases)
    {
        const auto r = run ({ "--in", in, "--out", out, "--set", c.set });
        EXPECT_EQ (r.exitCode, 0) << c.set;
        // The warning must be the whole of stderr, once trimmed, after the "gravelo-render: "
        // prefix.
        EXPECT_EQ (r.err.trim(), c.said[0] != 0 ? juce::String ("gravelo-render: ") + c.said : juce::String()) << c.set;
    }
}

TEST_F (RenderTool, PresetsStateAndSetsApplyInOrder)
{
    const auto in = writeWav ("in.wav", tone (1, 4000, 48000, 73.4, 0.4f), 48000).getFullPathName();
    auto restored = [&] (const juce::File& stateFile) {
        auto proc = std::make_unique<VextromBassProcessor>();
        juce::MemoryBlock block;
        EXPECT_TRUE (stateFile.loadFileAsData (block));
        proc->setStateInformation (block.getData(), (int) block.getSize());
        return proc;
    };
    auto value = [] (VextromBassProcessor& p, const char* id) { return p.apvts.getRawParameterValue (id)->load(); };

    // A factory preset by index or by name; --set overrides it.
    const auto s1 = scratch.getChildFile ("s1.state"), s2 = scratch.getChildFile ("s2.state");
    // Preset 4 with ampDrive overridden, and the result saved as a state.
    ASSERT_EQ (run ({ "--in", in, "--out", scratch.getChildFile ("p1.wav").getFullPathName(), "--preset", "4", "--set", "ampDrive=2", "--save-state", s1.getFullPathName() }).exitCode, 0);
    // The same preset by name in lower case. Equal audio shows the name matches index 4 and that
    // case is ignored.
    ASSERT_EQ (run ({ "--in", in, "--out", scratch.getChildFile ("p2.wav").getFullPathName(), "--preset", "grind god", "--set", "ampDrive=2" }).exitCode, 0);
    expectSameAudio (readWav (scratch.getChildFile ("p1.wav")), readWav (scratch.getChildFile ("p2.wav")));
    {
        auto p = restored (s1);
        EXPECT_EQ (p->getCurrentProgram(), 4);
        EXPECT_FLOAT_EQ (value (*p, "ampDrive"), 2.0f);
        // grind and ampBass come from the preset, which the --set left alone.
        EXPECT_FLOAT_EQ (value (*p, "grind"), 10.0f);
        EXPECT_FLOAT_EQ (value (*p, "ampBass"), 7.91f);
    }

    // A saved state renders the same as the settings that made it.
    ASSERT_EQ (run ({ "--in", in, "--out", scratch.getChildFile ("p3.wav").getFullPathName(), "--state", s1.getFullPathName() }).exitCode, 0);
    // Restoring the saved state renders exactly what the settings that made it did.
    expectSameAudio (readWav (scratch.getChildFile ("p1.wav")), readWav (scratch.getChildFile ("p3.wav")));

    // A user preset from the user preset folder, without touching the trims.
    {
        VextromBassProcessor proc;
        // A normalised 0.9 on this control reads back as 9.0, as checked below.
        proc.apvts.getParameter ("ampTreble")->setValueNotifyingHost (0.9f);
        ASSERT_TRUE (proc.saveUserPreset ("Bright"));
    }
    // With no --in or --out, the job only applies the settings and writes the state.
    ASSERT_EQ (run ({ "--user-preset", "Bright", "--set", "input=6", "--save-state", s2.getFullPathName() }).exitCode, 0);
    {
        auto p = restored (s2);
        EXPECT_EQ (p->getUserPresetName(), "Bright");
        EXPECT_FLOAT_EQ (value (*p, "ampTreble"), 9.0f);
        EXPECT_FLOAT_EQ (value (*p, "input"), 6.0f);
    }
    // Removes the preset saved above from the user preset folder.
    VextromBassProcessor().getUserPresetFolder().getChildFile ("Bright.gravelo").deleteFile();
}

// --cab-ir plays the response as the processor's own loading does, and --save-state keeps it.
TEST_F (RenderTool, CabinetResponseFromAFileAndInTheSavedState)
{
    const double fs = 48000;
    const auto in = writeWav ("di.wav", tone (1, 6000, fs, 41.2, 0.5f), fs).getFullPathName();
    // Impulses at 0 and 699, written at 44100 Hz while the take is at 48000 Hz. The tool and the
    // processor must load it alike for the renders to match exactly.
    juce::AudioBuffer<float> ir (1, 700);
    ir.clear();
    ir.setSample (0, 0, 0.6f);
    ir.setSample (0, 699, -0.3f);
    const auto irFile = writeWav ("cab.wav", ir, 44100);
    const auto state = scratch.getChildFile ("with-ir.state");
    auto out = [this] (const char* name) { return scratch.getChildFile (name).getFullPathName(); };

    // This run also saves a state, which must carry the loaded response for the restored render.
    ASSERT_EQ (run ({ "--in", in, "--out", out ("ir.wav"), "--set", "cab=1", "--cab-ir", irFile.getFullPathName(), "--save-state", state.getFullPathName() }).exitCode, 0);
    ASSERT_EQ (run ({ "--in", in, "--out", out ("builtin.wav"), "--set", "cab=1" }).exitCode, 0);
    ASSERT_EQ (run ({ "--in", in, "--out", out ("restored.wav"), "--state", state.getFullPathName() }).exitCode, 0);

    VextromBassProcessor proc;
    proc.apvts.getParameter ("cab")->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (proc.loadCabinetIr (irFile).wasOk());
    proc.prepareToPlay (fs, 256);
    auto expected = tone (1, 6000, fs, 41.2, 0.5f);
    // Widens to two channels, keeping channel 0 and clearing the new channel 1.
    expected.setSize (2, 6000, true, true);
    juce::MidiBuffer midi;
    for (int pos = 0; pos < 6000; pos += 256)
    {
        // The block points into EXPECTED at offset POS, so processing in place leaves the rendered
        // output in EXPECTED.
        juce::AudioBuffer<float> block (expected.getArrayOfWritePointers(), 2, pos, std::min (256, 6000 - pos));
        proc.processBlock (block, midi);
    }

    const auto withIr = readWav (scratch.getChildFile ("ir.wav"));
    expectSameAudio (withIr, expected);
    expectSameAudio (readWav (scratch.getChildFile ("restored.wav")), withIr);
    const auto builtIn = readWav (scratch.getChildFile ("builtin.wav"));
    // Sample 3000 must differ from the built-in cabinet's render by more than 1e-4. This shows the
    // file's response was actually used.
    EXPECT_GT (std::abs (withIr.getSample (0, 3000) - builtIn.getSample (0, 3000)), 1e-4f);
}
