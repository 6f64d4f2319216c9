#include "processor/PresetTracking.h"

#include "processor/PresetTestSupport.h"

using namespace gravelo::presets;
using gravelo::test::setValue;

TEST (PresetTracking, IdForCurrentPreset)
{
    const juce::StringArray names { "A", "B" };
    struct Case
    {
        const char* userPreset;
        int program;
        int id;
    };
    const Case cases[] = {
        { "", 2, 3 },
        { "A", 0, 1001 },
        { "B", 4, 1002 },
        { "b", 4, 5 },    // names match exactly, letter case included
        { "Gone", 1, 2 }, // a vanished user preset shows the last factory preset chosen
    };
    for (const auto& c : cases)
        EXPECT_EQ (presetIdForCurrent (c.userPreset, names, c.program), c.id) << c.userPreset;
}

TEST (PresetTracking, SteppingWrapsAcrossFactoryAndUserPresets)
{
    EXPECT_EQ (steppingOrder (6, 2), juce::Array<int> ({ 1, 2, 3, 4, 5, 6, 1001, 1002 }));

    struct Case
    {
        int from, users, delta, to;
    };
    const Case cases[] = {
        { 1002, 2, +1, 1 }, // ">" on B wraps to "Default"
        { 1, 2, -1, 1002 }, // "<" on "Default" wraps to B
        { 6, 2, +1, 1001 },
        { 1001, 2, -1, 6 },
        { 6, 0, +1, 1 },
        { 1, 0, -1, 6 },
        { 900, 2, +1, 2 }, // an ID outside the order counts as the first item
        { 1003, 2, -1, 1002 },
        { 3, 2, +9, 4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stepPresetId (c.from, 6, c.users, c.delta), c.to) << c.from << " " << c.delta;
}

TEST (PresetTracking, ModifiedOnlyBeyondTheTolerance)
{
    VextromBassProcessor proc;
    setValue (proc, "comp", 0.0f);
    setValue (proc, "cab", 1.0f);

    struct Case
    {
        const char* id;
        double reference;
        bool modified;
    };
    const Case cases[] = {
        { "comp", 0.006, false }, // exactly the tolerance is not an edit
        { "comp", -0.006, false },
        { "comp", 0.0061, true },
        { "comp", 0.01, true },
        { "cab", 1.0, false },
        { "cab", 0.0, true },
        { "noSuchParam", 100.0, false },
        { "cab", 5.0, false }, // outside the range: compared as the nearest end
        { "comp", -3.0, false },
    };
    for (const auto& c : cases)
    {
        juce::NamedValueSet reference;
        reference.set (c.id, c.reference);
        EXPECT_EQ (isModified (reference, proc.apvts), c.modified) << c.id << " " << c.reference;
    }
    EXPECT_FALSE (isModified ({}, proc.apvts));
}
