/*
 * Runs one command-line job. checkPaths first refuses any file that would be both written and
 * read. run then builds one processor and applies, in order, the state file, the factory or user
 * preset, the --set values, the cabinet response and the switches. After that it may list the
 * presets, render the input to a float WAV, and save the state. Each step runs only if every
 * earlier one succeeded. The first failure is printed and gives exit code 1, while a path clash
 * gives 2. During rendering, MIDI messages and pitch ticks land on exact sample positions because
 * each block is cut short where the next one is due.
 */
#include "render/Render.h"

#include "processor/FactoryPresets.h"
#include "processor/PluginProcessor.h"
#include "processor/Parameters.h"
#include "processor/UserPresetFiles.h"
#include "render/FloatWav.h"
#include "render/PitchTrack.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace gravelo::render
{
namespace
{
juce::Result applyState (VextromBassProcessor& proc, const juce::File& file)
{
    // The block is checked with isUsableState before setStateInformation sees it, so an unusable
    // file leaves the processor as it was.
    juce::MemoryBlock block;
    if (! file.existsAsFile() || ! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read state file " + file.getFullPathName());
    if (! VextromBassProcessor::isUsableState (block.getData(), (int) block.getSize()))
        return juce::Result::fail ("not a usable Gravelo state block: " + file.getFullPathName());
    proc.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

// A factory preset by name or index, else a user preset of that name.
juce::Result applyPreset (VextromBassProcessor& proc, const juce::String& nameOrIndex)
{
    const auto trimmed = nameOrIndex.trim();
    // A factory name takes precedence over an index. "7" means program 7 only when no factory
    // preset is named "7". "-1" is not all digits, so it goes on to the user presets.
    int index = presets::findFactoryPreset (trimmed);
    if (index < 0 && trimmed.containsOnly ("0123456789"))
        index = trimmed.getIntValue();
    if (index >= 0 && index < presets::kNumPresets)
    {
        proc.setCurrentProgram (index);
        return juce::Result::ok();
    }
    // The user lookup uses the name as given, untrimmed.
    if (proc.getUserPresetNames().contains (nameOrIndex) && proc.loadUserPreset (nameOrIndex))
        return juce::Result::ok();
    return juce::Result::fail ("unknown preset '" + nameOrIndex + "' (a factory preset 0.." + juce::String (presets::kNumPresets - 1)
                               + " or a preset's name; --list-presets lists them)");
}

juce::Result applyUserPreset (VextromBassProcessor& proc, const juce::String& name)
{
    const auto file = presets::presetFileIn (proc.getUserPresetFolder(), name);
    // This default message remains only when presetFileIn gives no file. Otherwise readPresetXml
    // puts its own reason here.
    juce::String why = "that cannot be a preset's name";
    if (file != juce::File() && presets::readPresetXml (file, &why) != nullptr && proc.loadUserPreset (name))
        return juce::Result::ok();
    return juce::Result::fail ("cannot load user preset '" + name + "' from " + proc.getUserPresetFolder().getFullPathName() + ": " + why);
}

// What --set gives is taken as the knob takes it; a value it cannot hold is said on err.
void warnIfNotHeld (const juce::String& id, float value, std::ostream& err)
{
    const auto* info = params::find (id);
    if (info == nullptr)
        return;
    // For a range of 0..10, a value of 12 is held as 10 and warned about. For a switch, 0.7 stays
    // 0.7 here and is reported as counting as 1.
    const float held = juce::jlimit (info->minValue, info->maxValue, value);
    if (info->kind == params::Kind::toggle && value != 0.0f && value != 1.0f)
        err << "gravelo-render: warning: " << id << " is a switch, 0 or 1; " << value << " counts as " << (held >= 0.5f ? 1 : 0) << std::endl;
    else if (held != value)
        err << "gravelo-render: warning: " << id << "=" << value << " is outside " << info->minValue << ".." << info->maxValue
            << "; using " << held << std::endl;
}

juce::Result applySettings (VextromBassProcessor& proc, const Options& o, std::ostream& err)
{
    // The order is state, factory preset, user preset, then --set values, so each later source
    // overrides what the earlier ones set.
    if (o.stateIn != juce::File())
        if (auto r = applyState (proc, o.stateIn); r.failed())
            return r;
    if (o.factoryPreset.isNotEmpty())
        if (auto r = applyPreset (proc, o.factoryPreset); r.failed())
            return r;
    if (o.userPreset.isNotEmpty())
        if (auto r = applyUserPreset (proc, o.userPreset); r.failed())
            return r;

    // The parameter itself clamps to its range and snaps to its step.
    for (const auto& [id, value] : o.sets)
        if (auto* p = proc.apvts.getParameter (id))
        {
            // An id the processor does not know is skipped without any warning.
            warnIfNotHeld (id, value, err);
            // The value goes in as plain units and is normalised here. For a 0..10 knob, 5 becomes
            // 0.5.
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }

    // Last, so that it plays whatever the state or preset carried.
    if (o.cabinetIr != juce::File())
        if (auto r = proc.loadCabinetIr (o.cabinetIr); r.failed())
            return juce::Result::fail ("cannot use the cabinet impulse response: " + r.getErrorMessage());

    proc.bypassed = o.bypass;
    // The tuner runs for either option, because pitch tracking reads its detector.
    proc.tunerOn = o.tunerMute || o.pitchTrack;
    // Only --tuner-mute silences; tracking the pitch must leave the rendered sound alone.
    proc.tunerMutes = o.tunerMute;
    return juce::Result::ok();
}

// A standard MIDI file's messages, every track merged, at their sample positions.
struct TimedMessage
{
    juce::int64 sample;
    juce::MidiMessage message;
};

juce::Result readMidiFile (const juce::File& file, double sampleRate, std::vector<TimedMessage>& messages)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return juce::Result::fail ("cannot open MIDI file " + file.getFullPathName());
    juce::MidiFile midiFile;
    // A failed read and a time format of 0 are both refused.
    if (! midiFile.readFrom (stream, false) || midiFile.getTimeFormat() == 0)
        return juce::Result::fail ("not a standard MIDI file: " + file.getFullPathName());
    midiFile.convertTimestampTicksToSeconds();

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        for (const auto* event : *midiFile.getTrack (t))
            if (! event->message.isMetaEvent() && ! event->message.isSysEx())
                messages.push_back ({ (juce::int64) std::llround (event->message.getTimeStamp() * sampleRate), event->message });
    // The sort is stable, so messages on the same sample keep their track order, with earlier
    // tracks first.
    std::stable_sort (messages.begin(), messages.end(), [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    return juce::Result::ok();
}

juce::Result openInput (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("cannot open input " + file.getFullPathName());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // createReaderFor gives null for any file none of the basic formats accepts.
    reader.reset (formats.createReaderFor (file));
    if (reader == nullptr)
        return juce::Result::fail ("not a readable audio file: " + file.getFullPathName());
    if (reader->numChannels < 1 || reader->numChannels > 2)
        return juce::Result::fail ("input has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported");
    if (reader->sampleRate <= 0.0)
        return juce::Result::fail ("input has no valid sample rate: " + file.getFullPathName());
    return juce::Result::ok();
}

class Progress
{
public:
    // Progress shows only when stderr is a terminal and the input is not empty, which also keeps
    // update from dividing by zero.
    explicit Progress (juce::int64 numSamples) : total (numSamples), enabled (isatty (STDERR_FILENO) && numSamples > 0) {}
    ~Progress()
    {
        // Ends the line that the carriage returns kept rewriting.
        if (enabled && lastPercent >= 0)
            std::fputs ("\n", stderr);
    }
    void update (juce::int64 done)
    {
        if (! enabled)
            return;
        // 22050 samples done of 44100 gives 50. The line is redrawn only when the percentage
        // changes.
        const int percent = (int) (100 * done / total);
        if (percent != lastPercent)
        {
            lastPercent = percent;
            std::fprintf (stderr, "\rrendering %3d%%", percent);
            std::fflush (stderr);
        }
    }

private:
    juce::int64 total;
    bool enabled;
    int lastPercent = -1;
};

juce::Result render (VextromBassProcessor& proc, const Options& o, std::ostream& out)
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (auto r = openInput (o.input, reader); r.failed())
        return r;
    const int numIn = (int) reader->numChannels;
    const double fs = reader->sampleRate;
    const juce::int64 length = reader->lengthInSamples;

    // A mono file is mono in, stereo out; a stereo file stereo in and out.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (numIn == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout is set before prepareToPlay, so preparation sees the final channel counts.
    if (! proc.setBusesLayout (layout))
        return juce::Result::fail ("the processor refused a " + juce::String (numIn) + "-channel input");

    // Read before anything is written: a file that is no MIDI file leaves no output behind.
    std::vector<TimedMessage> midiMessages;
    // This read comes before the writer is created, so a bad MIDI file leaves nothing on disk.
    if (o.midi != juce::File())
        if (auto r = readMidiFile (o.midi, fs, midiMessages); r.failed())
            return r;
    auto nextMessage = midiMessages.begin();

    std::unique_ptr<juce::TemporaryFile> temp;
    std::unique_ptr<FloatWavWriter> writer;
    if (o.output != juce::File())
    {
        // Samples go to a temporary file beside the target, which replaces the target only after a
        // complete render. Any earlier return leaves an existing output untouched.
        temp = std::make_unique<juce::TemporaryFile> (o.output);
        auto stream = temp->getFile().createOutputStream();
        if (stream == nullptr)
            return juce::Result::fail ("cannot write " + o.output.getFullPathName());
        // The output is always stereo, whatever the input.
        writer = std::make_unique<FloatWavWriter> (std::move (stream), fs, 2);
    }

    std::unique_ptr<PitchTrack> track;
    if (o.pitchTrack)
        track = std::make_unique<PitchTrack> (proc, fs, out, o.tunerReferenceHz);

    proc.prepareToPlay (fs, o.blockSize);

    // The buffer always has two channels. For a mono file only channel 0 is read, and channel 1
    // stays cleared.
    juce::AudioBuffer<float> buffer (2, o.blockSize);
    juce::MidiBuffer midi;
    Progress progress (length);

    for (juce::int64 pos = 0; pos < length;)
    {
        // Messages due by now act before this block, as the standalone carries them out between
        // blocks; a block ends where the next one is due.
        for (; nextMessage != midiMessages.end() && nextMessage->sample <= pos; ++nextMessage)
            proc.midiControl.handle (nextMessage->message);

        // The block is the shortest of the block size, the rest of the file, the gap to the next
        // tick and the gap to the next message. With 512, a message at 300 and pos 0, n is 300. It
        // is never 0, because every message due at pos was already handled.
        int n = (int) std::min<juce::int64> (o.blockSize, length - pos);
        if (track != nullptr)
            n = (int) std::min<juce::int64> (n, track->samplesToNextTick (pos));
        if (nextMessage != midiMessages.end())
            n = (int) std::min<juce::int64> (n, nextMessage->sample - pos);

        // Shrinking the buffer with avoidReallocating keeps its storage for the next full block.
        buffer.setSize (2, n, false, false, true);
        // Clearing is needed because processing happens in place, and a mono read leaves channel 1
        // holding the previous block's output.
        buffer.clear();
        if (! reader->read (&buffer, 0, n, pos, true, numIn > 1))
            return juce::Result::fail ("read error in " + o.input.getFullPathName());

        // The MIDI buffer stays empty. MIDI reaches the processor only through midiControl above.
        proc.processBlock (buffer, midi);

        if (writer != nullptr && ! writer->write (buffer, n))
            return juce::Result::fail ("write error in " + o.output.getFullPathName());

        pos += n;
        // Ticks run after pos has advanced, so a tick due at the block's end analyses audio that
        // includes this block.
        if (track != nullptr)
            track->advanceTo (pos);
        progress.update (pos);
    }

    if (writer != nullptr)
    {
        // finish must complete the header before the temporary file replaces the target.
        if (! writer->finish() || ! temp->overwriteTargetFileWithTemporary())
            return juce::Result::fail ("cannot write " + o.output.getFullPathName());
    }
    return juce::Result::ok();
}

// Headed sections (lines starting with '#'), one name a line; a file in the folder that is not
// a preset is left out and said on err.
void listPresets (VextromBassProcessor& proc, std::ostream& out, std::ostream& err)
{
    out << "# Factory presets\n";
    for (int i = 0; i < proc.getNumPrograms(); ++i)
        out << proc.getProgramName (i) << "\n";

    juce::StringArray users;
    const auto folder = proc.getUserPresetFolder();
    // Files that do not read as presets are reported on err and kept out of the list.
    for (const auto& name : presets::listPresetNames (folder))
    {
        juce::String why;
        if (presets::readPresetXml (presets::presetFileIn (folder, name), &why) != nullptr)
            users.add (name);
        else
            err << "gravelo-render: note: " << name << presets::kPresetExtension << " is not listed: " << why << std::endl;
    }
    // The user section, header included, is printed only when at least one user preset is valid.
    if (users.isEmpty())
        return;
    out << "# User presets (" << folder.getFullPathName() << ")\n";
    for (const auto& name : users)
        out << name << "\n";
}

// The same file on disk, by any path, symbolic link or hard link (both must exist).
bool sameFile (const juce::File& a, const juce::File& b)
{
    struct stat sa
    {
    }, sb {};
    // If either path does not exist, stat fails and the files do not count as the same.
    return ::stat (a.getFullPathName().toRawUTF8(), &sa) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

juce::Result saveState (VextromBassProcessor& proc, const juce::File& file)
{
    juce::MemoryBlock block;
    proc.getStateInformation (block);
    juce::TemporaryFile temp (file);
    if (! temp.getFile().replaceWithData (block.getData(), block.getSize()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write state file " + file.getFullPathName());
    return juce::Result::ok();
}
} // namespace

juce::String checkPaths (const Options& o)
{
    // Two paths clash when both are set and they name the same file, either by path or by device
    // and inode.
    const auto clash = [] (const juce::File& a, const juce::File& b) { return a != juce::File() && b != juce::File() && (a == b || sameFile (a, b)); };
    const std::pair<const juce::File*, const char*> written[] = { { &o.output, "output" }, { &o.stateOut, "state output" } };
    const std::pair<const juce::File*, const char*> read[] = { { &o.input, "input" }, { &o.stateIn, "state file" }, { &o.midi, "MIDI file" },
                                                               { &o.cabinetIr, "cabinet impulse response" } };
    for (const auto& [target, what] : written)
        for (const auto& [source, readAs] : read)
            if (clash (*target, *source))
                return juce::String ("the ") + what + " " + target->getFullPathName() + " is the " + readAs
                    + " itself: writing it would destroy it (choose another file)";
    // The two written files must also differ from each other.
    if (clash (o.output, o.stateOut))
        return "the output and the state output are the same file: " + o.output.getFullPathName();
    return {};
}

int run (const Options& o, std::ostream& out, std::ostream& err)
{
    // The paths are checked before the processor is built, so a clash touches nothing.
    if (const auto problem = checkPaths (o); problem.isNotEmpty())
    {
        err << "gravelo-render: " << problem << std::endl;
        return 2;
    }

    VextromBassProcessor proc;
    auto result = applySettings (proc, o, err);

    if (result.wasOk() && o.listPresets)
        listPresets (proc, out, err);
    if (result.wasOk() && o.input != juce::File())
        result = render (proc, o, out);
    // The state is saved last, after settings and rendering have both succeeded.
    if (result.wasOk() && o.stateOut != juce::File())
        result = saveState (proc, o.stateOut);

    if (result.failed())
    {
        err << "gravelo-render: " << result.getErrorMessage() << std::endl;
        return 1;
    }
    return 0;
}
} // namespace gravelo::render
