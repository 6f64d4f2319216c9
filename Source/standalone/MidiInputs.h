#pragma once

#include "standalone/JackMidiInput.h"
#include "standalone/MidiInbox.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace gravelo::control
{
class MidiControl;
}

namespace gravelo::standalone
{
// Every way MIDI reaches the standalone pedal: the MIDI input devices ticked in the audio
// settings (JUCE's device manager, ALSA) and the pedal's JACK MIDI port, all carried to the
// message thread and played through the processor's MidiControl. The JACK port is opened
// at start and, when no JACK server was running then, again whenever the audio set-up changes.
class MidiInputs : private juce::MidiInputCallback,
                   private juce::ChangeListener
{
public:
    MidiInputs (juce::AudioDeviceManager&, control::MidiControl&);
    ~MidiInputs() override;

    bool hasJackPort() const noexcept { return jack.isOpen(); }

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void play (const juce::MidiMessage&);

    juce::AudioDeviceManager& devices;
    control::MidiControl& control;
    MidiInbox fromDevices { [this] (const juce::MidiMessage& m) { play (m); } };
    MidiInbox fromJack { [this] (const juce::MidiMessage& m) { play (m); } };
    JackMidiInput jack { fromJack };
};
} // namespace gravelo::standalone
