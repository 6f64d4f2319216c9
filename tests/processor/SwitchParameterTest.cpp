/*
 * Checks that SwitchParameter acts as a two-state switch. Any value it is given is held as exactly
 * 0 or 1, split at 0.5. Its texts and parsing match an on/off parameter. A host's in-between value
 * is reported back rounded from the message loop, and a state restore leaves each switch exactly
 * on or off.
 */
#include "processor/SwitchParameter.h"

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::AudioProcessorParameter& parameter (VextromBassProcessor& proc, const char* id)
{
    return *proc.apvts.getParameter (id);
}

// Keeps every value the parameter reports to its listeners, in arrival order; gesture changes are
// ignored.
struct Recorder : juce::AudioProcessorParameter::Listener
{
    std::vector<float> values;
    void parameterValueChanged (int, float v) override { values.push_back (v); }
    void parameterGestureChanged (int, bool) override {}
};
} // namespace

TEST (SwitchParameter, HoldsOnlyZeroOrOneWhateverItIsGiven)
{
    const struct
    {
        float given, held;
    } cases[] = {
        { 0.0f, 0.0f },
        { 0.3f, 0.0f },
        { 0.4999f, 0.0f },
        { 0.5f, 1.0f },
        { 0.7f, 1.0f },
        { 1.0f, 1.0f },
        { -2.0f, 0.0f },
        { 3.0f, 1.0f },
    };
    SwitchParameter on ({ "cab", 1 }, "Cab Sim", false);
    for (const auto& c : cases)
    {
        // The split is at 0.5 exactly: 0.4999 holds 0 and 0.5 holds 1, and values outside [0, 1]
        // fall to the nearer end.
        on.setValue (c.given);
        EXPECT_EQ (on.getValue(), c.held) << c.given;
        EXPECT_EQ (on.get(), c.held == 1.0f) << c.given;
    }
    EXPECT_EQ (on.getDefaultValue(), 0.0f);
    EXPECT_EQ (SwitchParameter ({ "grindOn", 1 }, "Grind On", true).getDefaultValue(), 1.0f);
}

TEST (SwitchParameter, TextsAsJucesOnOffParameter)
{
    SwitchParameter p ({ "cab", 1 }, "Cab Sim", false);
    EXPECT_EQ (p.getText (0.0f, 100), "Off");
    EXPECT_EQ (p.getText (1.0f, 100), "On");
    EXPECT_EQ (p.getText (0.7f, 100), "On");
    const struct
    {
        const char* text;
        float value;
    } parsed[] = {
        { "on", 1 },
        { "Yes", 1 },
        { "TRUE", 1 },
        { "1", 1 },
        { "off", 0 },
        { "no", 0 },
        { "false", 0 },
        { "0", 0 },
        { "banana", 0 },
    };
    // Parsing accepts on, yes, true and 1 in any case; every other text, nonsense included, reads
    // as 0.
    for (const auto& c : parsed)
        EXPECT_EQ (p.getValueForText (c.text), c.value) << c.text;
    EXPECT_TRUE (p.isBoolean());
    EXPECT_TRUE (p.isDiscrete());
    EXPECT_EQ (p.getNumSteps(), 2);
}

// A host that sent an in-between value is told the rounded one afterwards, from the message loop.
TEST (SwitchParameter, AHostGivenInBetweenValueIsReportedBackRounded)
{
    SwitchParameter p ({ "cab", 1 }, "Cab Sim", false);
    Recorder recorder;
    p.addListener (&recorder);
    p.setValue (0.7f);
    // setValue itself does not call listeners, so anything recorded arrives through the message
    // loop, which runs here for up to 20 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_FALSE (recorder.values.empty());
    EXPECT_EQ (recorder.values.back(), 1.0f);

    // A plain 0 or 1 (the program's own buttons) needs no correction.
    recorder.values.clear();
    p.setValue (0.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (recorder.values.empty());
    p.removeListener (&recorder);
}

// The fault this guards against: a switch left in between kept that value through a restore,
// because the restore skips a value that rounds to the one already held.
TEST (SwitchParameter, ARestoreLeavesEverySwitchExactlyOnOrOff)
{
    VextromBassProcessor saved;
    parameter (saved, gravelo::params::id::cab).setValueNotifyingHost (1.0f);
    parameter (saved, gravelo::params::id::grindOn).setValueNotifyingHost (0.0f);
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    VextromBassProcessor restored;
    // Both in-between values round to what the saved state holds, 0.6 to 1 and 0.32 to 0, which is
    // the case a skip-if-equal restore would leave untouched.
    parameter (restored, gravelo::params::id::cab).setValue (0.6f);
    parameter (restored, gravelo::params::id::grindOn).setValue (0.32f);
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (parameter (restored, gravelo::params::id::cab).getValue(), 1.0f);
    EXPECT_EQ (parameter (restored, gravelo::params::id::grindOn).getValue(), 0.0f);
}
