#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>

namespace gravelo::standalone
{
// Carries MIDI messages from one input's thread (JACK's process thread, JUCE's MIDI thread) to
// the message thread: the input's side copies into a fixed ring and wakes the message loop
// through an eventfd, allocating nothing and taking no lock; the message thread hands each
// message on. One writer thread per inbox.
class MidiInbox
{
public:
    using Handler = std::function<void (const juce::MidiMessage&)>;

    // handler runs on the message thread for every message, in order.
    explicit MidiInbox (Handler handler);
    ~MidiInbox();

    // The input's thread. A message that does not fit (longer than three bytes: SysEx, or the
    // ring full) is dropped.
    void push (const juce::uint8* data, int size) noexcept;

    // Messages waiting, on the message thread (the wake-up calls it; tests may call it).
    void drain();

    MidiInbox (const MidiInbox&) = delete;
    MidiInbox& operator= (const MidiInbox&) = delete;

private:
    struct Message
    {
        std::array<juce::uint8, 3> bytes {};
        int size = 0;
    };
    static constexpr int kCapacity = 1024;

    Handler handler;
    juce::AbstractFifo fifo { kCapacity };
    std::array<Message, kCapacity> ring;
    int wakeFd = -1;
};
} // namespace gravelo::standalone
