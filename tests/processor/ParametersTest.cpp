/*
 * Pins the public parameter set against a table written out by hand: count, order, IDs, names,
 * ranges, defaults, units and version hint; then step sizes and skew, the value texts shown to
 * hosts, lookup by ID, and how typed text is parsed back into a value. Each test builds its own
 * processor and reads its parameters through apvts or getParameters.
 */
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// One row of the hand-written table: ID, display name, range, default in the parameter's own
// units, and unit label.
struct Expected
{
    const char* id;
    const char* name;
    float minValue, maxValue, defaultValue;
    const char* label;
};

// Written out from the parameter table of the design, independently of Parameters.h.
const Expected kExpected[] = {
    { "comp", "Comp", 0, 10, 8.0f, "" },
    { "ampDrive", "Amp Drive", 0, 10, 5.0f, "" },
    { "ampPresence", "Amp Presence", 0, 10, 5.0f, "" },
    { "ampBass", "Amp Bass", 0, 10, 8.5f, "" },
    { "ampTreble", "Amp Treble", 0, 10, 5.0f, "" },
    { "grind", "Grind", 0, 10, 5.0f, "" },
    { "scoop", "Scoop", 0, 10, 2.0f, "" },
    { "cab", "Cab Sim", 0, 1, 0.0f, "" },
    { "grindOn", "Grind On", 0, 1, 1.0f, "" },
    { "input", "Input", -24, 24, 0.0f, "dB" },
    { "output", "Output", -24, 12, 0.0f, "dB" },
    { "bypass", "Bypass", 0, 1, 0.0f, "" },     // after the design's eleven: hosts' sessions keep their meaning
    { "gate", "Gate", -80, -20, -80.0f, "dB" }, // -80 is Off
    { "blend", "Blend", 0, 100, 0.0f, "%" },
};
} // namespace

TEST (Parameters, OrderNamesRangesDefaultsAndLabels)
{
    VextromBassProcessor proc;
    const auto& params = proc.getParameters();
    // The count must match first; the loop below indexes the table by parameter position.
    ASSERT_EQ (params.size(), (int) std::size (kExpected));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& e = kExpected[i];
        // Every parameter must be a ranged one; a plain AudioProcessorParameter fails here.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        SCOPED_TRACE (e.id);
        EXPECT_EQ (p->getParameterID(), e.id);
        // 100 is the maximum length passed to getName, enough that no name is shortened.
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getLabel(), e.label);
        EXPECT_EQ (p->getNormalisableRange().start, e.minValue);
        EXPECT_EQ (p->getNormalisableRange().end, e.maxValue);
        // The default is stored normalised, so it is converted back to the range before comparing.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.defaultValue);
        // A fresh processor must already hold the default in its raw value, not only report it.
        EXPECT_FLOAT_EQ (proc.apvts.getRawParameterValue (e.id)->load(), e.defaultValue);
        // Every parameter carries version hint 1.
        EXPECT_EQ (p->getVersionHint(), 1);
    }
}

// Knobs move in 0.01 steps and the trims in 0.1 dB steps; scoop is linear.
TEST (Parameters, StepsAndSkew)
{
    VextromBassProcessor proc;
    auto range = [&] (const char* id) { return proc.apvts.getParameter (id)->getNormalisableRange(); };
    EXPECT_FLOAT_EQ (range ("ampDrive").interval, 0.01f);
    EXPECT_FLOAT_EQ (range ("input").interval, 0.1f);
    EXPECT_FLOAT_EQ (range ("output").interval, 0.1f);
    EXPECT_FLOAT_EQ (range ("scoop").skew, 1.0f);

    // A host value between steps snaps to the step.
    auto* drive = proc.apvts.getParameter ("ampDrive");
    // 7.1234 lies between steps; with a 0.01 interval it should read back as 7.12.
    drive->setValueNotifyingHost (drive->convertTo0to1 (7.1234f));
    EXPECT_NEAR (proc.apvts.getRawParameterValue ("ampDrive")->load(), 7.12f, 1e-5f);
}

// Knobs and trims show one decimal, with " dB" on the trims; the two switches show "Off"/"On"; the
// gate reads "Off" at its floor of -80 and dB above it; blend shows whole percent.
TEST (Parameters, ValueTexts)
{
    VextromBassProcessor proc;
    auto text = [&] (const char* id, float v) {
        auto* p = proc.apvts.getParameter (id);
        return p->getText (p->convertTo0to1 (v), 100);
    };
    EXPECT_EQ (text ("input", -3.5f), "-3.5 dB");
    EXPECT_EQ (text ("output", 12.0f), "12.0 dB");
    EXPECT_EQ (text ("ampDrive", 5.0f), "5.0");
    EXPECT_EQ (text ("ampBass", 8.5f), "8.5");
    EXPECT_EQ (text ("comp", 0.0f), "0.0");
    EXPECT_EQ (text ("cab", 0.0f), "Off");
    EXPECT_EQ (text ("grindOn", 1.0f), "On");
    EXPECT_EQ (text ("gate", -80.0f), "Off");
    EXPECT_EQ (text ("gate", -79.5f), "-79.5 dB");
    EXPECT_EQ (text ("gate", -20.0f), "-20.0 dB");
    EXPECT_EQ (text ("blend", 0.0f), "0 %");
    EXPECT_EQ (text ("blend", 35.0f), "35 %");
}

// Every ID in the table is found; an unknown ID and the empty string give nullptr.
TEST (Parameters, FindByIdCoversTheTable)
{
    for (const auto& e : kExpected)
        ASSERT_NE (gravelo::params::find (e.id), nullptr) << e.id;
    EXPECT_EQ (gravelo::params::find ("volume"), nullptr);
    EXPECT_EQ (gravelo::params::find (""), nullptr);
}

// Text that does not parse must leave the value where it was. The cases show the rules: a comma
// counts as a decimal point, surrounding spaces, a leading plus and a trailing point are fine,
// trailing garbage, a second point, an exponent and "nan" are rejected, a unit may follow in any
// case, a typographic minus counts as a minus, values are clamped, and "off" only means something
// for the gate.
TEST (Parameters, TypedTextThatIsNoNumberLeavesTheValueAsItWas)
{
    VextromBassProcessor proc;

    // Each parameter starts at `was`; `typed` then reads as `reads` (in the parameter's units).
    const struct
    {
        const char* id;
        float was;
        const char* typed;
        float reads;
    } cases[] = {
        { "ampDrive", 10.0f, "abc", 10.0f },
        { "ampDrive", 10.0f, "", 10.0f },
        { "ampDrive", 10.0f, "   ", 10.0f },
        { "ampDrive", 10.0f, "7.5abc", 10.0f },
        { "ampDrive", 10.0f, "1.2.3", 10.0f },
        { "ampDrive", 10.0f, "-", 10.0f },
        { "ampDrive", 10.0f, ".", 10.0f },
        { "ampDrive", 10.0f, "1e3", 10.0f },
        { "ampDrive", 10.0f, "nan", 10.0f },
        { "ampDrive", 10.0f, "7,5", 7.5f },
        { "ampDrive", 10.0f, " 7.5 ", 7.5f },
        { "ampDrive", 10.0f, ",5", 0.5f },
        { "ampDrive", 10.0f, "3.", 3.0f },
        { "ampDrive", 10.0f, "+4", 4.0f },
        { "ampDrive", 5.0f, "0", 0.0f },
        { "ampDrive", 5.0f, "15", 10.0f }, // clamped to the range
        { "ampDrive", 5.0f, "-3", 0.0f },
        { "input", 6.0f, "x", 6.0f },
        { "input", 6.0f, "dB", 6.0f },
        { "input", 6.0f, "-3.5 dB", -3.5f },
        { "input", 6.0f, "-3,5dB", -3.5f },
        { "input", 6.0f, "2 db", 2.0f },
        { "input", 6.0f, "\xe2\x88\x92"
                         "4",
          -4.0f }, // a typographic minus
        { "output", -6.0f, "", -6.0f },
        { "output", -6.0f, "12,0 dB", 12.0f },
        { "gate", -40.0f, "off", -80.0f },
        { "gate", -40.0f, " Off ", -80.0f },
        { "gate", -40.0f, "-55 dB", -55.0f },
        { "gate", -40.0f, "loud", -40.0f },
        { "blend", 20.0f, "50%", 50.0f },
        { "blend", 20.0f, "75 %", 75.0f },
        { "blend", 20.0f, "off", 20.0f }, // only the gate has an "Off"
    };

    for (const auto& c : cases)
    {
        auto* p = proc.apvts.getParameter (c.id);
        // The starting value is set first, since a rejected text must read back as exactly this
        // value.
        p->setValueNotifyingHost (p->convertTo0to1 (c.was));
        // getValueForText returns a normalised value; it is converted back to the parameter's
        // units before comparing.
        const float reads = p->convertFrom0to1 (p->getValueForText (juce::String::fromUTF8 (c.typed)));
        EXPECT_NEAR (reads, c.reads, 1e-5f) << c.id << " at " << c.was << ", typed \"" << c.typed << "\"";
    }
}
