/*
 * Tests the six factory programs: their names and values, how choosing one interacts with user
 * presets and the input and output trims, and how edits are judged against the reference the
 * processor keeps. kExpected writes each program's values out independently. expectPreset compares
 * the processor's parameters with one row and also requires the cab off. The fixture gives each
 * test its preset folder.
 */
#include "processor/PresetTestSupport.h"

#include <climits>

using namespace gravelo::test;

namespace
{
// The fields follow the order of each row in kExpected, with grindOn last.
struct ExpectedPreset
{
    const char* name;
    float comp, ampDrive, ampBass, ampTreble, ampPresence, grind, scoop;
    bool grindOn;
};

// The factory sounds written out again, independently of the preset table.
const ExpectedPreset kExpected[] = {
    { "Default", 8, 5, 8.5f, 5, 5, 5, 2, true },
    { "Articulate Rock", 10, 5.84f, 8.55f, 6.92f, 6.99f, 5.37f, 6.2f, true },
    { "Big Grind", 8, 5, 10, 6.92f, 5, 7.05f, 10, true },
    { "2000s Pop Punk", 10, 5.84f, 8.55f, 6.92f, 6.99f, 3.13f, 6.2f, false },
    { "Grind God", 8, 10, 7.91f, 5.07f, 5.12f, 10, 7.15f, true },
    { "Scooper", 10, 10, 7.01f, 0, 0, 10, 7.15f, true },
};

// Continuous knobs are compared within 1e-4. grindOn and cab are compared exactly, and cab must be
// 0 after every factory program.
void expectPreset (VextromBassProcessor& proc, const ExpectedPreset& e)
{
    EXPECT_NEAR (valueOf (proc, "comp"), e.comp, 1e-4);
    EXPECT_NEAR (valueOf (proc, "ampDrive"), e.ampDrive, 1e-4);
    EXPECT_NEAR (valueOf (proc, "ampBass"), e.ampBass, 1e-4);
    EXPECT_NEAR (valueOf (proc, "ampTreble"), e.ampTreble, 1e-4);
    EXPECT_NEAR (valueOf (proc, "ampPresence"), e.ampPresence, 1e-4);
    EXPECT_NEAR (valueOf (proc, "grind"), e.grind, 1e-4);
    EXPECT_NEAR (valueOf (proc, "scoop"), e.scoop, 1e-4);
    EXPECT_EQ (valueOf (proc, "grindOn"), e.grindOn ? 1.0f : 0.0f);
    EXPECT_EQ (valueOf (proc, "cab"), 0.0f);
}

using ProcessorPresets = PresetFolderTest;
} // namespace

TEST_F (ProcessorPresets, ProgramNamesAndRange)
{
    VextromBassProcessor proc;
    EXPECT_EQ (proc.getNumPrograms(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (proc.getProgramName (i), kExpected[i].name);
    // Any index outside 0–5, extremes included, gives an empty name rather than failing.
    for (int i : { -1, 6, 1000, INT_MIN, INT_MAX })
        EXPECT_EQ (proc.getProgramName (i), "") << i;

    // Renaming is ignored; the factory name stays.
    proc.changeProgramName (2, "Renamed");
    EXPECT_EQ (proc.getProgramName (2), "Big Grind");
}

TEST_F (ProcessorPresets, FreshProcessorIsDefaultAndUnmodified)
{
    VextromBassProcessor proc;
    EXPECT_EQ (proc.getCurrentProgram(), 0);
    EXPECT_EQ (proc.getUserPresetName(), "");
    // The reference holds 10 entries even before any program has been chosen.
    EXPECT_EQ (proc.getPresetReference().size(), 10);
    EXPECT_FALSE (proc.isPresetModified());
    expectPreset (proc, kExpected[0]); // "Default" equals the parameter defaults
}

TEST_F (ProcessorPresets, EachProgramSetsItsValuesAndBecomesTheReference)
{
    VextromBassProcessor proc;
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (kExpected[i].name);
        // The cab is switched on before each program so expectPreset shows that choosing the
        // program turns it off.
        setValue (proc, "cab", 1.0f);
        proc.setCurrentProgram (i);
        expectPreset (proc, kExpected[i]);
        EXPECT_EQ (proc.getCurrentProgram(), i);

        const auto& ref = proc.getPresetReference();
        EXPECT_EQ (ref.size(), 10);
        EXPECT_NEAR ((double) ref["grind"], kExpected[i].grind, 1e-6);
        EXPECT_EQ ((double) ref["grindOn"], kExpected[i].grindOn ? 1.0 : 0.0);
        EXPECT_EQ ((double) ref["cab"], 0.0);
        EXPECT_EQ ((double) ref["blend"], 0.0);
        // Gate and the two trims are left out of the reference, so they never count towards being
        // modified. Blend is in it, at 0.
        EXPECT_FALSE (ref.contains ("gate"));
        EXPECT_FALSE (ref.contains ("input"));
        EXPECT_FALSE (ref.contains ("output"));
        EXPECT_FALSE (proc.isPresetModified());
    }
}

TEST_F (ProcessorPresets, PopPunkLeavesTrimsAndClearsUserPreset)
{
    VextromBassProcessor proc;
    // A user preset is saved first; choosing a factory program must clear its name.
    ASSERT_TRUE (proc.saveUserPreset ("Mine"));
    setValue (proc, "input", -3.5f);
    setValue (proc, "output", 2.2f);
    setValue (proc, "cab", 1.0f);

    proc.setCurrentProgram (3);
    EXPECT_NEAR (valueOf (proc, "grind"), 3.13f, 1e-4);
    EXPECT_EQ (valueOf (proc, "grindOn"), 0.0f);
    EXPECT_EQ (valueOf (proc, "cab"), 0.0f);
    // The trims keep their values through a program change.
    EXPECT_NEAR (valueOf (proc, "input"), -3.5f, 1e-4);
    EXPECT_NEAR (valueOf (proc, "output"), 2.2f, 1e-4);
    EXPECT_EQ (proc.getUserPresetName(), "");
    EXPECT_EQ (proc.getCurrentProgram(), 3);
}

TEST_F (ProcessorPresets, OutOfRangeProgramsChangeNothing)
{
    VextromBassProcessor proc;
    proc.setCurrentProgram (2);
    setValue (proc, "grind", 1.0f);
    ASSERT_TRUE (proc.saveUserPreset ("Mine"));

    // Each out-of-range index leaves the program, the user preset name and the edited grind as
    // they were.
    for (int i : { 6, -1, 7, INT_MIN, INT_MAX })
    {
        proc.setCurrentProgram (i);
        EXPECT_EQ (proc.getCurrentProgram(), 2) << i;
        EXPECT_EQ (proc.getUserPresetName(), "Mine") << i;
        EXPECT_NEAR (valueOf (proc, "grind"), 1.0f, 1e-4) << i;
    }
}

TEST_F (ProcessorPresets, EditsMarkModifiedAndChoosingAgainRestores)
{
    VextromBassProcessor proc;
    proc.setCurrentProgram (1);

    setValue (proc, "input", 12.0f); // trims never count as edits
    setValue (proc, "output", -12.0f);
    EXPECT_FALSE (proc.isPresetModified());

    // 6.93 against the program's 6.92 marks the preset modified, and going back to 6.92 clears it.
    // Being modified is worked out against the reference each time, not remembered.
    setValue (proc, "ampTreble", 6.93f); // one knob step
    EXPECT_TRUE (proc.isPresetModified());
    setValue (proc, "ampTreble", 6.92f);
    EXPECT_FALSE (proc.isPresetModified());

    setValue (proc, "cab", 1.0f);
    setValue (proc, "scoop", 0.0f);
    EXPECT_TRUE (proc.isPresetModified());
    // Choosing the same program again restores its values and clears the modified mark, while the
    // input trim stays at 12.
    proc.setCurrentProgram (1);
    EXPECT_FALSE (proc.isPresetModified());
    expectPreset (proc, kExpected[1]);
    EXPECT_NEAR (valueOf (proc, "input"), 12.0f, 1e-4);
}
