#pragma once

#include "standalone/MidiInbox.h"

#include <atomic>

namespace gravelo::standalone
{
// A JACK MIDI input port of the pedal's own, "Gravelo MIDI:in", so any controller routed into
// JACK (or PipeWire's JACK) reaches the pedal. JUCE's JACK device has audio ports only; this is
// a small client beside it. libjack is opened at run time as JUCE opens it, so the application
// starts where JACK is not installed; without a running server there is simply no port (open()
// tries again when asked). Messages go to the inbox from JACK's process thread.
class JackMidiInput
{
public:
    static constexpr const char* kClientName = "Gravelo MIDI";
    static constexpr const char* kPortName = "in";

    explicit JackMidiInput (MidiInbox&);
    ~JackMidiInput();

    // Connects to a running JACK server, if there is one and it is not connected yet.
    bool open();
    bool isOpen() const noexcept { return client != nullptr && ! serverGone.load(); }

    JackMidiInput (const JackMidiInput&) = delete;
    JackMidiInput& operator= (const JackMidiInput&) = delete;

private:
    static int process (unsigned int frames, void* self);
    static void shutdown (void* self);
    void close();

    MidiInbox& inbox;
    void* client = nullptr; // jack_client_t
    void* port = nullptr;   // jack_port_t
    std::atomic<bool> serverGone { false };
};
} // namespace gravelo::standalone
