#include "processor/MidiControl.h"

#include "processor/Parameters.h"
#include "processor/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace gravelo::control;
using gravelo::test::valueOf;
namespace id = gravelo::params::id;

namespace
{
juce::MidiMessage cc (int number, int value, int channel = 1) { return juce::MidiMessage::controllerEvent (channel, number, value); }
juce::MidiMessage pc (int number, int channel = 1) { return juce::MidiMessage::programChange (channel, number); }

// Counts the gestures a control's moves come in: each one is a step of the pedal's undo.
struct GestureCount : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
    int begun = 0, ended = 0;
};

class MidiControlTest : public gravelo::test::PresetFolderTest
{
protected:
    VextromBassProcessor processor;
    MidiControl& midi = processor.midiControl;
};
} // namespace

// Program Change n loads the (n+1)-th preset in the order "<" and ">" step through: the factory
// presets, then the player's; Bank Select adds 128 per bank; a number past the list changes nothing.
TEST_F (MidiControlTest, ProgramChangesLoadPresetsInSteppingOrder)
{
    ASSERT_TRUE (processor.saveUserPreset ("Band A"));
    ASSERT_TRUE (processor.saveUserPreset ("Band B"));
    const int factory = processor.getNumPrograms();

    int loads = 0;
    midi.presetLoadRunner = [&loads] (const std::function<void()>& load) { ++loads, load(); };

    midi.handle (pc (4));
    EXPECT_EQ (processor.getCurrentProgram(), 4);
    EXPECT_EQ (processor.getUserPresetName(), "");
    EXPECT_FLOAT_EQ (valueOf (processor, id::ampDrive), 10.0f); // Grind God

    midi.handle (pc (factory + 1));
    EXPECT_EQ (processor.getUserPresetName(), "Band B");

    struct Case
    {
        std::vector<juce::MidiMessage> messages;
        const char* why;
    };
    for (const auto& [messages, why] : std::vector<Case> { { { pc (factory + 2) }, "one past the list" },
                                                           { { cc (0, 1), pc (0) }, "bank 1: number 128" } })
    {
        SCOPED_TRACE (why);
        for (const auto& m : messages)
            midi.handle (m);
        EXPECT_EQ (processor.getUserPresetName(), "Band B");
    }
    EXPECT_EQ (loads, 2); // one step of undo per load, none for what changed nothing

    midi.handle (cc (0, 0));
    midi.handle (pc (0));
    EXPECT_EQ (processor.getUserPresetName(), "");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

// After "Learn", the next Control Change maps to the control and already moves it; a knob follows
// 0 to 127 across its whole range, each message one gesture.
TEST_F (MidiControlTest, ALearntKnobFollowsItsControllerFromTheFirstMessage)
{
    GestureCount gestures;
    auto* drive = processor.apvts.getParameter (id::ampDrive);
    drive->addListener (&gestures);

    processor.withMidiMap ([] (MidiMap& map) { map.learn (id::ampDrive); });
    std::vector<Action::Kind> told;
    midi.onAction = [&told] (const Action& a) { told.push_back (a.kind); };

    midi.handle (cc (20, 127));
    EXPECT_FLOAT_EQ (valueOf (processor, id::ampDrive), 10.0f);
    EXPECT_EQ (told, (std::vector { Action::Kind::learnt, Action::Kind::setKnob }));

    midi.handle (cc (20, 0));
    EXPECT_FLOAT_EQ (valueOf (processor, id::ampDrive), 0.0f);
    midi.handle (cc (20, 64));
    EXPECT_NEAR (valueOf (processor, id::ampDrive), 64.0f / 127.0f * 10.0f, 0.01f); // the knob's 0.01 steps
    EXPECT_EQ (gestures.begun, 3);
    EXPECT_EQ (gestures.ended, 3);

    midi.handle (cc (21, 127)); // not mapped
    EXPECT_EQ (gestures.begun, 3);
    drive->removeListener (&gestures);
}

// A switch is on at 64 to 127 and off below, or toggles on each press; the tuner and its mute
// answer the same way; "<" and ">" step on each press.
TEST_F (MidiControlTest, SwitchesFollowOrToggleAndTheArrowsStep)
{
    processor.withMidiMap ([] (MidiMap& map) {
        map.learn (id::cab);
        map.handle (cc (30, 0));
        map.learn (target::tuner);
        map.handle (cc (31, 0));
        map.setToggles (target::tuner, true);
        map.learn (target::next);
        map.handle (cc (32, 0));
    });

    struct Case
    {
        int cc, value;
        bool cab, tuner;
    };
    for (const auto& c : { Case { 30, 127, true, false }, Case { 30, 63, false, false }, Case { 30, 64, true, false },
                           Case { 31, 127, true, true }, Case { 31, 0, true, true }, Case { 31, 127, true, false } })
    {
        SCOPED_TRACE ("CC " + std::to_string (c.cc) + " = " + std::to_string (c.value));
        midi.handle (cc (c.cc, c.value));
        EXPECT_EQ (valueOf (processor, id::cab) > 0.5f, c.cab);
        EXPECT_EQ (processor.tunerOn.load(), c.tuner);
    }

    processor.setCurrentProgram (2);
    midi.handle (cc (32, 127));
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    midi.handle (cc (32, 0)); // the footswitch let go
    EXPECT_EQ (processor.getCurrentProgram(), 3);
}

// The listening channel: messages on other channels do nothing.
TEST_F (MidiControlTest, OnlyTheChosenChannelIsHeard)
{
    processor.withMidiMap ([] (MidiMap& map) { map.setChannel (3); });
    midi.handle (pc (5, 1));
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    midi.handle (pc (5, 3));
    EXPECT_EQ (processor.getCurrentProgram(), 5);
}
