/*
 * Gathers MIDI from the device manager's enabled inputs and from the JACK port into two separate
 * inboxes, since each inbox allows only one writer thread. Both inboxes hand their messages, on
 * the message thread, to MidiControl.
 */
#include "standalone/MidiInputs.h"

#include "processor/MidiControl.h"

namespace gravelo::standalone
{
MidiInputs::MidiInputs (juce::AudioDeviceManager& d, control::MidiControl& c) : devices (d), control (c)
{
    // The empty identifier registers for every enabled MIDI input device.
    devices.addMidiInputDeviceCallback ({}, this);
    devices.addChangeListener (this);
    jack.open();
}

MidiInputs::~MidiInputs()
{
    devices.removeChangeListener (this);
    devices.removeMidiInputDeviceCallback ({}, this);
}

void MidiInputs::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    fromDevices.push (message.getRawData(), message.getRawDataSize());
}

void MidiInputs::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Any change the device manager broadcasts is a chance to open the JACK port again.
    jack.open();
}

void MidiInputs::play (const juce::MidiMessage& message)
{
    control.handle (message);
}
} // namespace gravelo::standalone
