// gravelo-render --midi: a set list's preset changes and mapped controllers played offline, and
// a preset change in the middle of a loud note without a click.
#include "processor/PluginProcessor.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;

class RenderMidi : public testsupport::ScratchFolderTest
{
protected:
    int run (const juce::StringArray& args)
    {
        return testsupport::runShell (testsupport::commandLine (GRAVELO_RENDER_PATH, args) + " > /dev/null 2> "
                                      + testsupport::shellQuote (scratch.getChildFile ("stderr.txt").getFullPathName()) + " < /dev/null");
    }
    juce::String errors() const { return scratch.getChildFile ("stderr.txt").loadFileAsString(); }

    juce::String path (const char* name) const { return scratch.getChildFile (name).getFullPathName(); }

    // A loud low note held for the whole file: a hard change of sound would jump in mid-wave.
    juce::String note (double seconds)
    {
        juce::AudioBuffer<float> b (1, (int) (seconds * kRate));
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * i / kRate));
        auto file = scratch.getChildFile ("note.wav");
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (file.createOutputStream().release(), kRate, 1, 32, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
        return file.getFullPathName();
    }

    // A standard MIDI file (120 beats a minute, 960 ticks a beat: 1920 ticks a second).
    juce::String midiFile (const char* name, const std::vector<std::pair<double, juce::MidiMessage>>& timed)
    {
        juce::MidiMessageSequence track;
        for (auto [seconds, message] : timed)
        {
            message.setTimeStamp (seconds * 1920.0);
            track.addEvent (message);
        }
        juce::MidiFile file;
        file.setTicksPerQuarterNote (960);
        file.addTrack (track);
        auto out = scratch.getChildFile (name);
        out.deleteFile(); // a stream on an existing file appends to it
        juce::FileOutputStream stream (out);
        EXPECT_TRUE (file.writeTo (stream));
        return out.getFullPathName();
    }

    static juce::AudioBuffer<float> readWav (const juce::String& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> r (wav.createReaderFor (juce::File (file).createInputStream().release(), true));
        juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
        r->read (&b, 0, b.getNumSamples(), 0, true, true);
        return b;
    }

    static std::unique_ptr<VextromBassProcessor> restored (const juce::String& stateFile)
    {
        auto proc = std::make_unique<VextromBassProcessor>();
        juce::MemoryBlock block;
        EXPECT_TRUE (juce::File (stateFile).loadFileAsData (block));
        proc->setStateInformation (block.getData(), (int) block.getSize());
        return proc;
    }
};
} // namespace

// A Program Change in the middle of a loud note does not click: the knobs glide and the grind
// channel fades, so no step between two samples exceeds the larger of the two presets' own
// steps by more than a tenth of the difference between the two sounds (what a hard change,
// at the worst moment, would jump by).
TEST_F (RenderMidi, APresetChangeInTheMiddleOfANoteDoesNotClick)
{
    const auto in = note (1.0);
    const auto changeAt = (int) (0.5 * kRate);
    struct Case
    {
        const char* from;
        int to;
        const char* why;
    };
    for (const auto& c : { Case { "0", 4, "Default to Grind God: every knob moves" },
                           Case { "4", 3, "Grind God to 2000s Pop Punk: the grind switches off" },
                           Case { "3", 4, "and on" } })
    {
        SCOPED_TRACE (c.why);
        const auto midi = midiFile ("change.mid", { { 0.5, juce::MidiMessage::programChange (1, c.to) } });
        ASSERT_EQ (run ({ "--in", in, "--out", path ("switched.wav"), "--preset", c.from, "--midi", midi }), 0) << errors();
        ASSERT_EQ (run ({ "--in", in, "--out", path ("before.wav"), "--preset", c.from }), 0);
        ASSERT_EQ (run ({ "--in", in, "--out", path ("after.wav"), "--preset", juce::String (c.to) }), 0);
        const auto switched = readWav (path ("switched.wav")), before = readWav (path ("before.wav")), after = readWav (path ("after.wav"));

        float ownStep = 0.0f, worst = 0.0f, jump = 0.0f;
        for (int i = changeAt - 2000; i < changeAt + 8000; ++i)
        {
            const auto step = [i] (const juce::AudioBuffer<float>& b) { return std::abs (b.getSample (0, i) - b.getSample (0, i - 1)); };
            ownStep = std::max ({ ownStep, step (before), step (after) });
            worst = std::max (worst, step (switched));
            jump = std::max (jump, std::abs (before.getSample (0, i) - after.getSample (0, i)));
        }
        const float bound = ownStep + jump / 10.0f;
        EXPECT_LE (worst, bound);
        EXPECT_GT (jump, 4.0f * ownStep) << "the two sounds must differ enough for a hard change to show";
        std::printf ("[ measure ] %s: largest step %.4f, own steps %.4f, hard change up to %.4f, bound %.4f\n", c.why, worst, ownStep,
                     jump, bound);

        // And the preset the Program Change chose is what it plays once the glide is over.
        const int settled = changeAt + (int) (0.2 * kRate);
        for (int i = settled; i < settled + 1000; ++i)
            ASSERT_NEAR (switched.getSample (0, i), after.getSample (0, i), 1e-3f) << "sample " << i;
    }
}

// Bank Select and Program Change by number in stepping order, and a Control Change that the
// state's MIDI map maps, at their times; a file that is not a standard MIDI file is refused.
TEST_F (RenderMidi, PlaysTheFilesMessagesThroughTheStatesMapAndRefusesOtherFiles)
{
    const auto in = note (0.5);
    {
        VextromBassProcessor mapped;
        mapped.withMidiMap ([] (gravelo::control::MidiMap& map) {
            map.learn ("ampBass");
            map.handle (juce::MidiMessage::controllerEvent (1, 20, 0));
        });
        juce::MemoryBlock block;
        mapped.getStateInformation (block);
        ASSERT_TRUE (scratch.getChildFile ("mapped.state").replaceWithData (block.getData(), block.getSize()));
    }
    const auto midi = midiFile ("set.mid", { { 0.1, juce::MidiMessage::programChange (1, 5) }, { 0.2, juce::MidiMessage::controllerEvent (1, 20, 127) }, { 0.3, juce::MidiMessage::controllerEvent (1, 0, 1) }, { 0.3, juce::MidiMessage::programChange (1, 0) } }); // 128: past the list
    ASSERT_EQ (run ({ "--in", in, "--out", path ("out.wav"), "--state", path ("mapped.state"), "--midi", midi, "--save-state",
                      path ("after.state") }),
               0)
        << errors();
    const auto after = restored (path ("after.state"));
    EXPECT_EQ (after->getCurrentProgram(), 5); // Scooper, kept
    EXPECT_FLOAT_EQ (after->apvts.getRawParameterValue ("ampBass")->load(), 10.0f);

    for (const auto& [content, why] : { std::pair<const char*, const char*> { "MThd but no more", "cut short" },
                                        { "RIFF....WAVEfmt ", "a WAV file" },
                                        { "", "empty" } })
    {
        SCOPED_TRACE (why);
        ASSERT_TRUE (scratch.getChildFile ("bad.mid").replaceWithText (content));
        scratch.getChildFile ("bad.wav").deleteFile();
        EXPECT_NE (run ({ "--in", in, "--out", path ("bad.wav"), "--midi", path ("bad.mid") }), 0);
        EXPECT_TRUE (errors().contains ("not a standard MIDI file"));
        EXPECT_EQ (errors().trim().indexOfChar ('\n'), -1) << "one line";
        EXPECT_FALSE (scratch.getChildFile ("bad.wav").exists());
    }
}
