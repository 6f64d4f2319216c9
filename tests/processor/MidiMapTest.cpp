#include "processor/MidiMap.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace gravelo::control;
using Kind = Action::Kind;

namespace
{
juce::MidiMessage cc (int number, int value, int channel = 1) { return juce::MidiMessage::controllerEvent (channel, number, value); }
juce::MidiMessage pc (int number, int channel = 1) { return juce::MidiMessage::programChange (channel, number); }
} // namespace

// A Program Change picks the preset at its number in stepping order; a Bank Select before it
// adds 128 per bank.
TEST (MidiMap, ProgramChangesPickPresetsByNumberAndBank)
{
    MidiMap map;
    EXPECT_EQ (map.handle (pc (0)).kind, Kind::loadPreset);
    EXPECT_EQ (map.handle (pc (0)).presetNumber, 0);
    EXPECT_EQ (map.handle (pc (7)).presetNumber, 7);
    EXPECT_EQ (map.handle (cc (0, 2)).kind, Kind::none);
    EXPECT_EQ (map.handle (pc (5)).presetNumber, 2 * 128 + 5);
    EXPECT_EQ (map.handle (juce::MidiMessage::noteOn (1, 40, 0.5f)).kind, Kind::none);
}

// Learning maps the next Control Change (taken from any control it moved before); a knob then
// follows 0 to 127 across its range.
TEST (MidiMap, LearningMapsTheNextControlChange)
{
    MidiMap map;
    EXPECT_EQ (map.handle (cc (20, 90)).kind, Kind::none) << "nothing mapped yet";
    map.learn ("ampDrive");
    const auto learnt = map.handle (cc (20, 90));
    EXPECT_EQ (learnt.kind, Kind::learnt);
    EXPECT_EQ (learnt.target, "ampDrive");
    EXPECT_EQ (learnt.cc, 20);
    EXPECT_TRUE (map.learningTarget().isEmpty());

    for (const auto& [value, expected] : { std::pair { 0, 0.0f }, { 127, 1.0f }, { 64, 64.0f / 127.0f } })
    {
        const auto a = map.handle (cc (20, value));
        EXPECT_EQ (a.kind, Kind::setKnob);
        EXPECT_EQ (a.target, "ampDrive");
        EXPECT_FLOAT_EQ (a.value, expected);
    }

    map.learn ("grind");
    map.handle (cc (20, 5));
    EXPECT_EQ (map.mappingOf ("ampDrive"), nullptr) << "the CC moved to the grind knob";
    EXPECT_EQ (map.handle (cc (20, 127)).target, "grind");

    map.forget ("grind");
    EXPECT_EQ (map.handle (cc (20, 127)).kind, Kind::none);
}

// A switch follows the level (on at 64 and up), or, for momentary footswitches and pedals that
// send only 127, flips at each press; "<" and ">" step at each press.
TEST (MidiMap, SwitchesFollowTheLevelOrFlipAndArrowsStep)
{
    MidiMap map;
    for (const auto& [target, number] : { std::pair { "bypass", 64 }, { "tuner", 65 }, { "next", 66 }, { "previous", 67 } })
    {
        map.learn (target);
        map.handle (cc (number, 0));
    }

    const struct
    {
        int number, value;
        Kind kind;
        bool on;
        int delta;
    } levels[] = {
        { 64, 127, Kind::setSwitch, true, 0 },
        { 64, 64, Kind::setSwitch, true, 0 },
        { 64, 63, Kind::setSwitch, false, 0 },
        { 65, 0, Kind::setSwitch, false, 0 },
        { 66, 127, Kind::step, false, 1 },
        { 66, 0, Kind::none, false, 0 },
        { 67, 100, Kind::step, false, -1 },
        { 67, 10, Kind::none, false, 0 },
    };
    for (const auto& c : levels)
    {
        const auto a = map.handle (cc (c.number, c.value));
        EXPECT_EQ (a.kind, c.kind) << "CC " << c.number << " = " << c.value;
        EXPECT_EQ (a.on, c.on) << "CC " << c.number << " = " << c.value;
        EXPECT_EQ (a.delta, c.delta) << "CC " << c.number << " = " << c.value;
    }

    map.setToggles ("bypass", true);
    EXPECT_EQ (map.handle (cc (64, 127)).kind, Kind::toggleSwitch);
    EXPECT_EQ (map.handle (cc (64, 0)).kind, Kind::none) << "the release of a momentary switch";
    EXPECT_EQ (map.handle (cc (64, 127)).kind, Kind::toggleSwitch);
    map.setToggles ("next", true);
    EXPECT_FALSE (map.mappingOf ("next")->toggles) << "only switches flip";
}

TEST (MidiMap, AChosenChannelIsTheOnlyOneHeard)
{
    MidiMap map;
    map.setChannel (3);
    EXPECT_EQ (map.handle (pc (4, 1)).kind, Kind::none);
    EXPECT_EQ (map.handle (pc (4, 3)).kind, Kind::loadPreset);
    map.learn ("cab");
    EXPECT_EQ (map.handle (cc (30, 127, 16)).kind, Kind::none);
    EXPECT_EQ (map.handle (cc (30, 127, 3)).kind, Kind::learnt);
    map.setChannel (0);
    EXPECT_EQ (map.handle (cc (30, 127, 16)).kind, Kind::setSwitch) << "any channel";
    map.setChannel (17);
    EXPECT_EQ (map.channel(), 16);
}

// The map travels in the state block, and only when the pedal has one: a pedal MIDI never set up
// writes the block it always wrote.
TEST (MidiMap, TravelsInTheStateBlockOnlyWhenUsed)
{
    VextromBassProcessor plain;
    juce::MemoryBlock before;
    plain.getStateInformation (before);
    EXPECT_FALSE (before.toString().contains ("<MIDI"));

    VextromBassProcessor proc;
    proc.withMidiMap ([] (MidiMap& m) {
        m.setChannel (2);
        m.learn ("ampBass");
        m.handle (cc (21, 0, 2));
        m.learn ("mute");
        m.handle (cc (22, 0, 2));
        m.setToggles ("mute", true);
    });
    juce::MemoryBlock state;
    proc.getStateInformation (state);

    VextromBassProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    restored.withMidiMap ([] (MidiMap& m) {
        EXPECT_EQ (m.channel(), 2);
        ASSERT_NE (m.mappingOf ("ampBass"), nullptr);
        EXPECT_EQ (m.mappingOf ("ampBass")->cc, 21);
        ASSERT_NE (m.mappingOf ("mute"), nullptr);
        EXPECT_TRUE (m.mappingOf ("mute")->toggles);
    });

    // A block without a map (an older one, or another pedal's) takes the map away with it.
    restored.setStateInformation (before.getData(), (int) before.getSize());
    EXPECT_TRUE (restored.withMidiMap ([] (MidiMap& m) { return m.isUnused(); }));
}

TEST (MidiMap, AStoredMapIsReadAsUntrustedInput)
{
    auto xml = juce::parseXML ("<MIDI channel=\"99\"><MAP target=\"ampDrive\" cc=\"20\"/><MAP target=\"volume\" cc=\"21\"/>"
                               "<MAP target=\"grind\" cc=\"200\"/><MAP target=\"scoop\" cc=\"0\"/><MAP target=\"cab\" cc=\"20\"/>"
                               "<MAP target=\"ampDrive\" cc=\"nonsense\"/><MAP target=\"next\" cc=\"30\" toggles=\"1\"/></MIDI>");
    MidiMap map;
    map.restoreFrom (xml.get());
    EXPECT_EQ (map.channel(), 16);
    EXPECT_EQ (map.all().size(), 2u);
    EXPECT_EQ (map.mappingOf ("ampDrive")->cc, 20) << "the first of two mappings of one CC";
    EXPECT_EQ (map.mappingOf ("cab"), nullptr);
    EXPECT_FALSE (map.mappingOf ("next")->toggles);
    EXPECT_EQ (allTargets().size(), 18); // the fourteen parameters, the tuner, its mute, < and >
}
