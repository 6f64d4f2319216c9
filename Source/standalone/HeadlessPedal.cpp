/*
 * Runs the pedal without a window. The constructor builds a StandalonePluginHolder from the saved
 * settings, applies the launch options, starts autosave and MIDI control, and then prints one line
 * about the audio device and one about MIDI. A 33 ms timer prints the preset line whenever it
 * changes. While the tuner is on, the timer feeds the pitch detector into the tuner readout on
 * every tick but prints a reading at most every 500 ms. The destructor tears things down in the
 * reverse order of construction, with the holder last.
 */
#include "standalone/HeadlessPedal.h"

#include "processor/FactoryPresets.h"
#include "processor/PluginProcessor.h"
#include "standalone/MidiInputs.h"
#include "standalone/SettingsAutosave.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace gravelo::standalone
{
bool loadPresetNamed (VextromBassProcessor& processor, const juce::String& name)
{
    // Factory names are looked up first, after trimming; a user name must match one of the listed
    // names exactly.
    if (const int factory = presets::findFactoryPreset (name.trim()); factory >= 0)
    {
        processor.setCurrentProgram (factory);
        return true;
    }
    return processor.getUserPresetNames().contains (name) && processor.loadUserPreset (name);
}

HeadlessPedal::HeadlessPedal (juce::PropertySet& settings, const LaunchOptions& options, Print p)
    : print (std::move (p))
{
    holder = std::make_unique<juce::StandalonePluginHolder> (&settings, false);
    // Null if the holder's processor is of another type; each use below checks for that.
    processor = dynamic_cast<VextromBassProcessor*> (holder->processor.get());

    if (options.unmuteInput)
        holder->getMuteInputValue() = false;
    if (processor != nullptr && options.preset.isNotEmpty() && ! loadPresetNamed (*processor, options.preset))
        print ("No preset named \"" + options.preset + "\"; keeping " + presetLine().fromFirstOccurrenceOf (": ", false, false));

    autosave = std::make_unique<SettingsAutosave> (*holder);
    if (processor != nullptr)
        midi = std::make_unique<MidiInputs> (holder->deviceManager, processor->midiControl);

    if (auto* device = holder->deviceManager.getCurrentAudioDevice())
        print ("Audio: " + device->getTypeName() + ", " + device->getName() + ", " + juce::String (device->getCurrentSampleRate(), 0)
               + " Hz, " + juce::String (device->getCurrentBufferSizeSamples()) + " samples"
               + ((bool) holder->getMuteInputValue().getValue() ? " (input muted: start with --unmute-input to hear it)" : ""));
    else
        print ("Audio: no device could be opened");
    if (midi != nullptr)
        print (midi->hasJackPort() ? "MIDI: JACK port \"Gravelo MIDI:in\" and the MIDI devices ticked in the audio settings"
                                   : "MIDI: the MIDI devices ticked in the audio settings (no JACK server for a JACK port)");

    // Called directly once so the first preset line is printed before the first tick.
    timerCallback();
    startTimer (kTickMs);
}

HeadlessPedal::~HeadlessPedal()
{
    stopTimer();
    midi.reset();
    autosave.reset();
    holder.reset();
}

void HeadlessPedal::saveNow()
{
    autosave->saveNow();
}

juce::String HeadlessPedal::presetLine() const
{
    if (processor == nullptr)
        return {};
    const auto& user = processor->getUserPresetName();
    return "Preset: " + (user.isNotEmpty() ? user : processor->getProgramName (processor->getCurrentProgram()));
}

void HeadlessPedal::timerCallback()
{
    if (processor == nullptr)
        return;

    const auto line = presetLine();
    if (line != lastPresetLine)
    {
        lastPresetLine = line;
        print (line);
    }

    const bool tunerOn = processor->tunerOn.load();
    if (tunerOn != tunerWasOn)
    {
        tunerWasOn = tunerOn;
        // Reset on each switch so a reading from the last tuner session is not shown.
        tuner.reset();
        print (tunerOn ? "Tuner: on" : "Tuner: off");
    }
    if (! tunerOn)
        return;

    tuner.step (processor->pitchDetector.analyse());
    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction stays correct when the millisecond counter wraps around.
    if (now - lastTunerLineMs < (juce::uint32) kTunerLineMs)
        return;
    lastTunerLineMs = now;
    if (tuner.isHolding())
        print ("Tuner: " + tuner.noteName() + juce::String (tuner.octave()) + " " + (tuner.cents() >= 0.0f ? "+" : "")
               + juce::String (tuner.cents(), 1) + " cents (" + juce::String (tuner.hz(), 1) + " Hz)");
    else
        print ("Tuner: no note");
}
} // namespace gravelo::standalone
