/*
 * Passes MIDI from one writer thread to the message thread through an AbstractFifo over a fixed
 * ring of three-byte slots. push copies into a reserved slot, and only after the write scope ends
 * does it bump an eventfd counter. The Linux event loop then calls drain, which rebuilds each slot
 * as a MidiMessage for the handler in arrival order. Without an eventfd, messages still queue but
 * are handed on only when drain is called directly.
 */
#include "standalone/MidiInbox.h"

#include <juce_events/juce_events.h>

#include <sys/eventfd.h>
#include <unistd.h>

namespace gravelo::standalone
{
MidiInbox::MidiInbox (Handler h) : handler (std::move (h))
{
    // Non-blocking, so neither the input's thread nor the message thread can block on the counter.
    wakeFd = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd >= 0)
        juce::LinuxEventLoop::registerFdCallback (wakeFd, [this] (int) { drain(); });
}

MidiInbox::~MidiInbox()
{
    if (wakeFd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (wakeFd);
        close (wakeFd);
    }
}

void MidiInbox::push (const juce::uint8* data, int size) noexcept
{
    if (size <= 0 || size > 3)
        return;

    {
        // The message is in the ring (the scope's end) before the message thread is woken.
        const auto scope = fifo.write (1);
        // The ring is full: the message is dropped rather than waited for.
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return;
        // Reserving one slot gives exactly one block, which is in whichever of the two parts has a
        // non-zero size.
        auto& slot = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        std::copy (data, data + size, slot.bytes.begin());
        slot.size = size;
    }

    if (wakeFd >= 0)
    {
        const uint64_t one = 1;
        // The eventfd adds to its counter, so several pushes before the message thread wakes cause
        // one wake-up, and drain takes them all.
        [[maybe_unused]] const auto written = write (wakeFd, &one, sizeof (one));
    }
}

void MidiInbox::drain()
{
    if (wakeFd >= 0)
    {
        uint64_t count = 0;
        // The counter is reset before the ring is read, so a push during the loop wakes the loop
        // again instead of being missed.
        [[maybe_unused]] const auto read = ::read (wakeFd, &count, sizeof (count));
    }

    while (fifo.getNumReady() > 0)
    {
        Message message;
        {
            const auto scope = fifo.read (1);
            message = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        }
        int used = 0;
        const auto m = juce::MidiMessage (message.bytes.data(), message.size, used, 0, 0.0, false);
        // Bytes that the constructor reports as using nothing are skipped.
        if (used > 0 && handler)
            handler (m);
    }
}
} // namespace gravelo::standalone
