/*
 * Exercises the processor's user presets inside a scratch preset folder: saving under a cleaned
 * name, loading stored values, listing names, and the reference behind isPresetModified. A save
 * writes the tone parameters but not the trims, gate or bypass. A load sets only the values its
 * file holds, and a failed one changes nothing. Restored state may carry any name, but only names
 * that stay inside the folder are used to read a file. presetIdForCurrent numbers a listed user
 * preset from its place in the list and otherwise falls back to the factory program.
 */
#include "processor/PresetTestSupport.h"

#include "processor/PresetTracking.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace gravelo::test;

namespace
{
using UserPresets = PresetFolderTest;

// Wraps PARAM markup in a preset document; the name attribute is not used, since a loaded preset
// takes its name from the file name.
juce::String presetText (const juce::String& params)
{
    return "<?xml version=\"1.0\"?><GRAVELO_PRESET name=\"ignored\">" + params + "</GRAVELO_PRESET>";
}

// Everything else a preset could move, to prove a failed load left all of it alone.
struct Identity
{
    juce::String userPreset;
    int factoryPreset;
    std::vector<float> values;

    // Snapshot of the user preset name, the factory program index and every parameter's normalized
    // value, compared exactly by operator==.
    explicit Identity (VextromBassProcessor& proc)
        : userPreset (proc.getUserPresetName()), factoryPreset (proc.getFactoryPresetIndex())
    {
        for (auto* p : proc.getParameters())
            values.push_back (p->getValue());
    }

    bool operator== (const Identity& o) const
    {
        return userPreset == o.userPreset && factoryPreset == o.factoryPreset && values == o.values;
    }
};

// Builds a STATE element holding only the userPreset attribute and passes it through the binary
// form that setStateInformation reads.
void restoreUserPresetName (VextromBassProcessor& proc, const juce::String& name)
{
    juce::XmlElement state ("STATE");
    state.setAttribute ("userPreset", name);
    juce::MemoryBlock mb;
    juce::AudioProcessor::copyXmlToBinary (state, mb);
    proc.setStateInformation (mb.getData(), (int) mb.getSize());
}
} // namespace

TEST_F (UserPresets, FolderLivesInTheScratchHome)
{
    VextromBassProcessor proc;
    // HOME must lie in a scratch folder, so the preset folder resolved from it never reaches real
    // user files.
    const juce::File home (juce::String (getenv ("HOME")));
    EXPECT_TRUE (home.getFullPathName().contains ("gravelo-test-home"));
    EXPECT_EQ (proc.getUserPresetFolder(), home.getChildFile (".config/Audio/Presets/Drovane/Gravelo"));
    EXPECT_FALSE (proc.getUserPresetFolder().exists()); // asking does not create it
    EXPECT_TRUE (proc.getUserPresetNames().isEmpty());
}

TEST_F (UserPresets, SaveWritesLegalNameWithoutTrims)
{
    VextromBassProcessor proc;
    // Program 4 supplies every value not set here; saving keeps it as the current program.
    proc.setCurrentProgram (4);
    setValue (proc, "comp", 3.25f);
    setValue (proc, "cab", 1.0f);
    setValue (proc, "input", 6.0f);
    setValue (proc, "gate", -40.0f);
    proc.bypassed = true; // neither is the bypass: a preset never switches the pedal out

    // Surrounding spaces and the slash are dropped, so the preset is saved and named SlapTone.
    ASSERT_TRUE (proc.saveUserPreset (" Slap/Tone "));
    const auto file = presetFolder().getChildFile ("SlapTone.gravelo");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (proc.getUserPresetName(), "SlapTone");
    EXPECT_EQ (proc.getCurrentProgram(), 4);
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "SlapTone" }));
    // With SlapTone first in the name list its id is 1001, so the user preset takes precedence
    // over factory program 4.
    EXPECT_EQ (gravelo::presets::presetIdForCurrent (proc.getUserPresetName(), proc.getUserPresetNames(), 4), 1001);
    EXPECT_FALSE (proc.isPresetModified());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "GRAVELO_PRESET");
    EXPECT_EQ (xml->getStringAttribute ("name"), "SlapTone");

    // Parameters are written in this order and matched by index; input, output, gate and bypass
    // are absent, and values are compared within 1e-5.
    const std::pair<const char*, double> expected[] = {
        { "comp", 3.25 },
        { "ampDrive", 10 },
        { "ampPresence", 5.12 },
        { "ampBass", 7.91 },
        { "ampTreble", 5.07 },
        { "grind", 10 },
        { "scoop", 7.15 },
        { "cab", 1 },
        { "grindOn", 1 },
        { "blend", 0 }, // the gate, like the trims, is the player's rig, not the preset's sound
    };
    ASSERT_EQ (xml->getNumChildElements(), (int) std::size (expected));
    int i = 0;
    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getStringAttribute ("id"), expected[i].first);
        EXPECT_NEAR (child->getDoubleAttribute ("value"), expected[i].second, 1e-5);
        ++i;
    }
}

TEST_F (UserPresets, SavingReplacesAnExistingPreset)
{
    VextromBassProcessor proc;
    setValue (proc, "grind", 3.0f);
    // A second save under the same name overwrites the file, so loading gives the later value 4
    // and the list still holds one name.
    ASSERT_TRUE (proc.saveUserPreset ("Same"));
    setValue (proc, "grind", 4.0f);
    ASSERT_TRUE (proc.saveUserPreset ("Same"));

    setValue (proc, "grind", 9.0f);
    ASSERT_TRUE (proc.loadUserPreset ("Same"));
    EXPECT_NEAR (valueOf (proc, "grind"), 4.0f, 1e-4);
    EXPECT_EQ (proc.getUserPresetNames().size(), 1);
}

TEST_F (UserPresets, NamesStayInsideTheFolder)
{
    struct Case
    {
        const char* name;
        const char* savedAs; // nullptr: the save fails
    };
    // Separators and colons are removed and the rest is kept, dots included; a name left with only
    // punctuation or whitespace fails.
    const Case cases[] = {
        { "../x", "..x" },
        { "a/b", "ab" },
        { "C:\\x", "Cx" },
        { "~x", "~x" },
        { "~", nullptr }, // punctuation alone names nothing
        { "", nullptr },
        { "   ", nullptr },
        { "\t\n", nullptr },
        { "/\\:", nullptr },
        { " .. ", nullptr },
        { ".", nullptr },
    };

    VextromBassProcessor proc;
    proc.setCurrentProgram (1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Taken for each case, so a failed save is compared with the state just before it.
        const Identity before (proc);
        const bool saved = proc.saveUserPreset (c.name);
        EXPECT_EQ (saved, c.savedAs != nullptr);
        if (saved)
        {
            EXPECT_EQ (proc.getUserPresetName(), c.savedAs);
            EXPECT_TRUE (fileIn (presetFolder(), juce::String (c.savedAs) + ".gravelo").existsAsFile());
            ASSERT_TRUE (proc.loadUserPreset (c.savedAs));
        }
        else
        {
            EXPECT_TRUE (Identity (proc) == before);
        }
    }

    // Nothing was written anywhere but the folder, not even next to it or in the working directory.
    EXPECT_EQ (presetFolder().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    // Four files, one per successful save, while the parent counted above holds only the folder.
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 4);
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("~x.gravelo").exists());
    auto names = proc.getUserPresetNames();
    // sort(false) compares case-sensitively, so the dot name comes first, then C, then a, then the
    // tilde.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "..x", "Cx", "ab", "~x" }));
}

TEST_F (UserPresets, LoadSetsStoredValuesOnly)
{
    // The file mixes a lower-case tag, an out-of-range value, a missing value, nan, inf, both
    // trims, an unknown id and bypass.
    writeText (presetFolder().getChildFile ("NoCab.gravelo"),
               presetText ("<PARAM id=\"comp\" value=\"2.5\"/><param id=\"grind\" value=\"99\"/>"
                           "<PARAM id=\"scoop\"/><PARAM id=\"ampBass\" value=\"nan\"/><PARAM id=\"ampTreble\" value=\"inf\"/>"
                           "<PARAM id=\"input\" value=\"20\"/><PARAM id=\"output\" value=\"-20\"/>"
                           "<PARAM id=\"bogus\" value=\"1\"/><PARAM id=\"bypass\" value=\"1\"/>"));

    VextromBassProcessor proc;
    proc.setCurrentProgram (5);
    setValue (proc, "cab", 1.0f);
    setValue (proc, "input", -3.0f);
    setValue (proc, "output", 1.5f);

    // Values absent from the file keep what program 5 and the setValue calls above left, so cab
    // stays 1 and the trims keep -3 and 1.5.
    ASSERT_TRUE (proc.loadUserPreset ("NoCab"));
    EXPECT_EQ (proc.getUserPresetName(), "NoCab");
    EXPECT_EQ (proc.getCurrentProgram(), 5);
    EXPECT_NEAR (valueOf (proc, "comp"), 2.5f, 1e-4);
    EXPECT_EQ (valueOf (proc, "grind"), 10.0f);  // clamped into range
    EXPECT_EQ (valueOf (proc, "scoop"), 0.0f);   // missing value reads as 0
    EXPECT_EQ (valueOf (proc, "ampBass"), 0.0f); // as does one that is not a number
    // inf is clamped to the top of the range, as 99 is for grind.
    EXPECT_EQ (valueOf (proc, "ampTreble"), 10.0f);
    EXPECT_EQ (valueOf (proc, "cab"), 1.0f); // not in the file: left as it was
    EXPECT_NEAR (valueOf (proc, "ampDrive"), 10.0f, 1e-4);
    EXPECT_NEAR (valueOf (proc, "input"), -3.0f, 1e-4);
    EXPECT_NEAR (valueOf (proc, "output"), 1.5f, 1e-4);
    // A bypass entry in the file is not applied.
    EXPECT_FALSE (proc.bypassed.load());
    EXPECT_FALSE (proc.isPresetModified());

    // The reference holds only what the file defines: "cab" and the trims never mark it.
    setValue (proc, "cab", 0.0f);
    setValue (proc, "input", 10.0f);
    EXPECT_FALSE (proc.isPresetModified());
    setValue (proc, "comp", 2.51f);
    EXPECT_TRUE (proc.isPresetModified());
}

TEST_F (UserPresets, FailedLoadsChangeNothing)
{
    // Files that an unsafe name would reach if it were used as a path.
    writeText (presetsRoot().getChildFile ("Drovane/x.gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));
    // Drovane/x.gravelo beside the folder is what ../x would reach from Drovane/Gravelo, and
    // a/b.gravelo is what a/b would reach.
    writeText (presetFolder().getChildFile ("a/b.gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));
    writeText (presetFolder().getChildFile ("WrongRoot.gravelo"), "<STATE><PARAM id=\"comp\" value=\"1\"/></STATE>");
    writeText (presetFolder().getChildFile ("Broken.gravelo"), "<GRAVELO_PRESET><PARAM id=\"comp\"");
    writeText (presetFolder().getChildFile ("Empty.gravelo"), "");

    VextromBassProcessor proc;
    proc.setCurrentProgram (2);
    const Identity before (proc);
    // Covers a missing file, a wrong root, truncated XML, an empty file, the empty name, traversal
    // names and the dot names; each leaves everything exactly as before.
    for (const char* name : { "Missing", "WrongRoot", "Broken", "Empty", "", "../x", "a/b", "a\\b", ".", ".." })
    {
        EXPECT_FALSE (proc.loadUserPreset (name)) << name;
        EXPECT_TRUE (Identity (proc) == before) << name;
    }
}

TEST_F (UserPresets, RestoredUnsafeNamesKeepAnEmptyReference)
{
    writeText (presetsRoot().getChildFile ("Drovane/x.gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));
    writeText (presetFolder().getChildFile ("a/b.gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));
    writeText (presetFolder().getChildFile (".gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));
    writeText (presetFolder().getChildFile ("Safe.gravelo"), presetText ("<PARAM id=\"comp\" value=\"1\"/>"));

    VextromBassProcessor proc;
    // The name is kept as given but never used as a path, so the reference stays empty;
    // ../Gravelo/Safe is refused although a path would reach Safe.gravelo.
    for (const char* name : { "../x", "a/b", "C:\\x", ".", "..", "../Gravelo/Safe" })
    {
        restoreUserPresetName (proc, name);
        EXPECT_EQ (proc.getUserPresetName(), name);
        EXPECT_EQ (proc.getPresetReference().size(), 0) << name;
        EXPECT_FALSE (proc.isPresetModified()) << name;
    }

    restoreUserPresetName (proc, "Safe");
    EXPECT_EQ (proc.getPresetReference().size(), 1);
    EXPECT_TRUE (proc.isPresetModified()); // comp is at its default of 8, the preset says 1
}

TEST_F (UserPresets, DeletedCurrentPresetFallsBackToTheLastFactoryPreset)
{
    VextromBassProcessor proc;
    proc.setCurrentProgram (3);
    ASSERT_TRUE (proc.saveUserPreset ("A"));
    ASSERT_TRUE (proc.saveUserPreset ("B"));
    // B is second in the name list, so its id is 1002.
    EXPECT_EQ (gravelo::presets::presetIdForCurrent (proc.getUserPresetName(), proc.getUserPresetNames(), proc.getCurrentProgram()), 1002);

    ASSERT_TRUE (presetFolder().getChildFile ("B.gravelo").deleteFile());
    const auto names = proc.getUserPresetNames();
    EXPECT_EQ (names, juce::StringArray ({ "A" }));
    // With B gone from the list the id falls back to the factory program plus one, so program 3
    // gives 4.
    EXPECT_EQ (gravelo::presets::presetIdForCurrent (proc.getUserPresetName(), names, proc.getCurrentProgram()), 4);

    // After the file vanished the reference is empty, so no change counts as modified, and B stays
    // the name even though loading it fails.
    proc.refreshPresetReference();
    EXPECT_EQ (proc.getPresetReference().size(), 0);
    setValue (proc, "comp", 0.0f);
    EXPECT_FALSE (proc.isPresetModified());
    EXPECT_FALSE (proc.loadUserPreset ("B"));
    EXPECT_EQ (proc.getUserPresetName(), "B");
}

TEST_F (UserPresets, LegacyFolderIsMovedOnFirstUse)
{
    const auto legacy = presetsRoot().getChildFile ("Gravelo");
    writeText (legacy.getChildFile ("Old Tone.gravelo"), presetText ("<PARAM id=\"grind\" value=\"1\"/>"));
    writeText (legacy.getChildFile ("Old Tone 10.gravelo"), presetText ("<PARAM id=\"grind\" value=\"2\"/>"));
    writeText (legacy.getChildFile ("Old Tone 9.gravelo"), presetText ("<PARAM id=\"grind\" value=\"3\"/>"));

    VextromBassProcessor proc;
    // The moved presets are listed in natural order, 9 before 10, and the legacy folder is gone.
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Old Tone", "Old Tone 9", "Old Tone 10" }));
    EXPECT_FALSE (legacy.exists());
    // Loading by name reaches the moved file, since Old Tone 10 holds grind 2.
    ASSERT_TRUE (proc.loadUserPreset ("Old Tone 10"));
    EXPECT_NEAR (valueOf (proc, "grind"), 2.0f, 1e-4);
}
