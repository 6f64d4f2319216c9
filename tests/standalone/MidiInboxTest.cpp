#include "standalone/MidiInbox.h"

#include <gtest/gtest.h>

#include <thread>

// Messages pushed from another thread arrive on the message thread, all of them and in order,
// woken by the inbox itself; what is no short message is dropped.
TEST (MidiInbox, CarriesMessagesInOrderToTheMessageThread)
{
    std::vector<int> programs;
    gravelo::standalone::MidiInbox inbox ([&programs] (const juce::MidiMessage& m) {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        programs.push_back (m.getProgramChangeNumber());
    });

    std::thread input ([&inbox] {
        const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x00, 0x09, 0x01, 0xf7 };
        inbox.push (sysex, (int) sizeof (sysex));
        for (int n = 0; n < 100; ++n)
        {
            const juce::uint8 pc[] = { 0xc0, (juce::uint8) n };
            inbox.push (pc, 2);
        }
    });
    input.join();

    for (int i = 0; i < 50 && programs.size() < 100; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    ASSERT_EQ (programs.size(), 100u);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (programs[(size_t) n], n);
}
