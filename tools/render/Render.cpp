#include "render/Render.h"

#include "processor/FactoryPresets.h"
#include "processor/PluginProcessor.h"
#include "render/PitchTrack.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <unistd.h>

namespace gravelo::render
{
namespace
{
juce::Result applyState (VextromBassProcessor& proc, const juce::File& file)
{
    juce::MemoryBlock block;
    if (! file.existsAsFile() || ! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read state file " + file.getFullPathName());
    if (! VextromBassProcessor::isUsableState (block.getData(), (int) block.getSize()))
        return juce::Result::fail ("not a usable Gravelo state block: " + file.getFullPathName());
    proc.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

juce::Result applyFactoryPreset (VextromBassProcessor& proc, const juce::String& nameOrIndex)
{
    int index = presets::findFactoryPreset (nameOrIndex.trim());
    if (index < 0 && nameOrIndex.trim().containsOnly ("0123456789"))
        index = nameOrIndex.trim().getIntValue();
    if (index < 0 || index >= presets::kNumPresets)
        return juce::Result::fail ("unknown factory preset '" + nameOrIndex + "' (0.." + juce::String (presets::kNumPresets - 1) + " or a name from --list-presets)");
    proc.setCurrentProgram (index);
    return juce::Result::ok();
}

juce::Result applySettings (VextromBassProcessor& proc, const Options& o)
{
    if (o.stateIn != juce::File())
        if (auto r = applyState (proc, o.stateIn); r.failed())
            return r;
    if (o.factoryPreset.isNotEmpty())
        if (auto r = applyFactoryPreset (proc, o.factoryPreset); r.failed())
            return r;
    if (o.userPreset.isNotEmpty() && ! proc.loadUserPreset (o.userPreset))
        return juce::Result::fail ("cannot load user preset '" + o.userPreset + "' from " + proc.getUserPresetFolder().getFullPathName());

    // The parameter itself clamps to its range and snaps to its step.
    for (const auto& [id, value] : o.sets)
        if (auto* p = proc.apvts.getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (value));

    proc.bypassed = o.bypass;
    proc.tunerOn = o.tunerMute || o.pitchTrack;
    // Only --tuner-mute silences; tracking the pitch must leave the rendered sound alone.
    proc.tunerMutes = o.tunerMute;
    return juce::Result::ok();
}

juce::Result openInput (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("cannot open input " + file.getFullPathName());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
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
    explicit Progress (juce::int64 numSamples) : total (numSamples), enabled (isatty (STDERR_FILENO) && numSamples > 0) {}
    ~Progress()
    {
        if (enabled && lastPercent >= 0)
            std::fputs ("\n", stderr);
    }
    void update (juce::int64 done)
    {
        if (! enabled)
            return;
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
    if (! proc.setBusesLayout (layout))
        return juce::Result::fail ("the processor refused a " + juce::String (numIn) + "-channel input");

    std::unique_ptr<juce::TemporaryFile> temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    if (o.output != juce::File())
    {
        temp = std::make_unique<juce::TemporaryFile> (o.output);
        auto stream = temp->getFile().createOutputStream();
        if (stream == nullptr)
            return juce::Result::fail ("cannot write " + o.output.getFullPathName());
        juce::WavAudioFormat wav;
        writer.reset (wav.createWriterFor (stream.get(), fs, 2, 32, {}, 0));
        if (writer == nullptr)
            return juce::Result::fail ("cannot create a WAV writer for " + o.output.getFullPathName());
        stream.release(); // the writer owns it now
    }

    std::unique_ptr<PitchTrack> track;
    if (o.pitchTrack)
        track = std::make_unique<PitchTrack> (proc, fs, out);

    proc.prepareToPlay (fs, o.blockSize);

    juce::AudioBuffer<float> buffer (2, o.blockSize);
    juce::MidiBuffer midi;
    Progress progress (length);

    for (juce::int64 pos = 0; pos < length;)
    {
        int n = (int) std::min<juce::int64> (o.blockSize, length - pos);
        if (track != nullptr)
            n = (int) std::min<juce::int64> (n, track->samplesToNextTick (pos));

        buffer.setSize (2, n, false, false, true);
        buffer.clear();
        if (! reader->read (&buffer, 0, n, pos, true, numIn > 1))
            return juce::Result::fail ("read error in " + o.input.getFullPathName());

        proc.processBlock (buffer, midi);

        if (writer != nullptr && ! writer->writeFromAudioSampleBuffer (buffer, 0, n))
            return juce::Result::fail ("write error in " + o.output.getFullPathName());

        pos += n;
        if (track != nullptr)
            track->advanceTo (pos);
        progress.update (pos);
    }

    if (writer != nullptr)
    {
        writer.reset(); // flushes and finishes the header
        if (! temp->overwriteTargetFileWithTemporary())
            return juce::Result::fail ("cannot write " + o.output.getFullPathName());
    }
    return juce::Result::ok();
}

void listPresets (VextromBassProcessor& proc, std::ostream& out)
{
    for (int i = 0; i < proc.getNumPrograms(); ++i)
        out << proc.getProgramName (i) << "\n";
    for (const auto& name : proc.getUserPresetNames())
        out << name << "\n";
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

int run (const Options& o, std::ostream& out, std::ostream& err)
{
    VextromBassProcessor proc;
    auto result = applySettings (proc, o);

    if (result.wasOk() && o.listPresets)
        listPresets (proc, out);
    if (result.wasOk() && o.input != juce::File())
        result = render (proc, o, out);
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
