/*
 * Tests the processor's user preset library against real files in the scratch preset folder. The
 * covered operations are listing, renaming, deleting to the trash, exporting, importing with
 * validation, and turning typed text into a legal preset name. Each test runs under the fixture
 * that wipes the presets root before and after, so every test begins with no folder. Within a test
 * the order of calls matters: presets are saved before they are loaded, renamed or exported.
 * Results are checked through the file system and through the exact error text that each failing
 * call returns.
 */
#include "processor/PresetLibrary.h"

#include "processor/PresetTestSupport.h"
#include "processor/PresetTracking.h"
#include "processor/UserPresetFiles.h"
#include "util/DesktopTrash.h"

using namespace gravelo::test;
namespace presets = gravelo::presets;

namespace
{
using PresetLibrary = PresetFolderTest;

// Builds the smallest file that reads as a preset: a GRAVELO_PRESET root holding one ampDrive
// PARAM. Each caller passes a different drive, so a later load can tell which file's content
// landed, for example 6.5 from the first import against 2.0 from the replacing one.
juce::String presetText (float drive)
{
    return "<?xml version=\"1.0\"?><GRAVELO_PRESET name=\"x\"><PARAM id=\"ampDrive\" value=\"" + juce::String (drive) + "\"/></GRAVELO_PRESET>";
}

// Scratch folder in the home directory, outside the preset folder; the tests that use it create it
// and delete it themselves.
juce::File outside()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("outside");
}
} // namespace

// The list is what is in the folder now, and only what reads as a preset.
TEST_F (PresetLibrary, ListsOnlyRealPresetsAsTheFolderIsNow)
{
    // The processor is built before any file exists, yet it still lists them, so the list is read
    // from the folder at each call.
    VextromBassProcessor proc;
    writeText (presetFolder().getChildFile ("Mine.gravelo"), presetText (3.0f));
    writeText (presetFolder().getChildFile ("Broken.gravelo"), "garbage, not XML");
    writeText (presetFolder().getChildFile ("Other.gravelo"), "<SOMETHING_ELSE/>");
    presetFolder().getChildFile ("Empty.gravelo").create();
    // Of the four files only Mine parses as a preset; non-XML text, a foreign root element and an
    // empty file are all left out of the list.
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Mine" }));

    writeText (presetFolder().getChildFile ("Bandmate Tone.gravelo"), presetText (6.0f));
    // The names come back sorted, not in the order the files were written: the newer file is
    // listed first.
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Bandmate Tone", "Mine" }));
    presetFolder().getChildFile ("Mine.gravelo").deleteFile();
    // The same file name now holds a valid preset and is listed, so a file rejected earlier is not
    // remembered as broken.
    writeText (presetFolder().getChildFile ("Broken.gravelo"), presetText (1.0f)); // mended in place
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Bandmate Tone", "Broken" }));
}

TEST_F (PresetLibrary, RenameMovesTheFileAndTheCurrentPresetsName)
{
    VextromBassProcessor proc;
    ASSERT_TRUE (proc.saveUserPreset ("Old"));
    ASSERT_TRUE (proc.saveUserPreset ("Taken"));
    ASSERT_TRUE (proc.loadUserPreset ("Old"));

    // Without permission to replace, a rename onto an existing name fails and reports it.
    EXPECT_EQ (proc.renameUserPreset ("Old", "Taken", false).getErrorMessage(), "\"Taken\" is taken.");
    // Spaces, slashes and colons are stripped, which leaves nothing, so the rename is refused;
    // ".." is refused the same way.
    EXPECT_EQ (proc.renameUserPreset ("Old", " /:/ ", false).getErrorMessage(), "Type a name with letters or digits.");
    EXPECT_EQ (proc.renameUserPreset ("Old", "..", false).getErrorMessage(), "Type a name with letters or digits.");
    // None of the failed renames touched the name of the loaded preset.
    EXPECT_EQ (proc.getUserPresetName(), "Old");

    // The typed name is made legal before use: the outer spaces and the slash go, giving
    // "SlapFunk".
    ASSERT_TRUE (proc.renameUserPreset ("Old", " Slap/Funk ", false).wasOk());
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "SlapFunk", "Taken" }));
    EXPECT_EQ (proc.getUserPresetName(), "SlapFunk");
    // The rename also rewrites the name attribute inside the file, not only the file name.
    EXPECT_EQ (presets::readPresetXml (presetFolder().getChildFile ("SlapFunk.gravelo"))->getStringAttribute ("name"), "SlapFunk");

    // With replace set to true, the renamed file overwrites "Taken", so one entry is left.
    ASSERT_TRUE (proc.renameUserPreset ("SlapFunk", "Taken", true).wasOk()) << "replacing, once asked";
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Taken" }));
    EXPECT_FALSE (proc.renameUserPreset ("Gone", "Anything", false).wasOk());
}

TEST_F (PresetLibrary, DeleteSendsTheFileToTheTrashAndTheCurrentOneFallsBack)
{
    VextromBassProcessor proc;
    // Program 2 maps to factory ID 3 (program + 1); this is the ID the deleted preset falls back
    // to.
    proc.setCurrentProgram (2);
    ASSERT_TRUE (proc.saveUserPreset ("Doomed"));
    ASSERT_TRUE (proc.deleteUserPreset ("Doomed").wasOk());
    EXPECT_TRUE (proc.getUserPresetNames().isEmpty());
    // The file is moved into the freedesktop trash layout: the content goes under files/ and a
    // .trashinfo record goes under info/.
    EXPECT_TRUE (gravelo::homeTrash().getChildFile ("files/Doomed.gravelo").existsAsFile()) << "in the trash, to be brought back";
    EXPECT_TRUE (gravelo::homeTrash().getChildFile ("info/Doomed.gravelo.trashinfo").existsAsFile());
    // Once "Doomed" is no longer in the list, the current ID falls back to factory program 2,
    // which is ID 3.
    EXPECT_EQ (presets::presetIdForCurrent (proc.getUserPresetName(), proc.getUserPresetNames(), proc.getCurrentProgram()), 3)
        << "the last factory preset chosen";
    EXPECT_FALSE (proc.isPresetModified());
    // A second delete finds no file and says so, rather than succeeding silently.
    EXPECT_EQ (proc.deleteUserPreset ("Doomed").getErrorMessage(), "\"Doomed\" is no longer there.");
    // The trash lies outside the presets root that the fixture wipes, so this test removes it
    // itself.
    gravelo::homeTrash().deleteRecursively();
}

TEST_F (PresetLibrary, ExportWritesACopyWhereThePlayerChose)
{
    VextromBassProcessor proc;
    ASSERT_TRUE (proc.saveUserPreset ("Gig"));
    ASSERT_TRUE (outside().createDirectory());
    // The target has no extension; the next check shows ".gravelo" is added and the copy matches
    // the saved file byte for byte.
    ASSERT_TRUE (proc.exportUserPreset ("Gig", outside().getChildFile ("for Sam")).wasOk());
    EXPECT_EQ (outside().getChildFile ("for Sam.gravelo").loadFileAsString(), presetFolder().getChildFile ("Gig.gravelo").loadFileAsString());
    // Missing parent folders are not created; the error names the full path that could not be
    // written.
    EXPECT_EQ (proc.exportUserPreset ("Gig", outside().getChildFile ("no/such/folder/x.gravelo")).getErrorMessage(),
               "Could not write " + outside().getChildFile ("no/such/folder/x.gravelo").getFullPathName() + ".");
    outside().deleteRecursively();
}

// Files from outside are untrusted: each is read and checked before anything lands in the folder.
TEST_F (PresetLibrary, ImportTakesRealPresetsOnlyAndAsksBeforeReplacing)
{
    VextromBassProcessor proc;
    ASSERT_TRUE (outside().createDirectory());
    // The path is joined as a string so that each name, including "..gravelo", reaches the folder
    // exactly as written.
    const auto file = [] (const juce::String& name, const juce::String& text) {
        auto f = juce::File (outside().getFullPathName() + "/" + name);
        f.replaceWithText (text);
        return f;
    };
    // Past the 16 MB a preset with the longest cabinet impulse response stays within.
    juce::String huge;
    // 700,000 copies of a 25-character element make about 17.5 million characters, which is above
    // the 16 MB (16,777,216 bytes) limit.
    huge << "<GRAVELO_PRESET>" << juce::String::repeatedString ("<PARAM id=\"x\" value=\"1\"/>", 700000) << "</GRAVELO_PRESET>";

    const struct
    {
        juce::File source;
        // A successful Result has an empty error message, so one EXPECT_EQ checks both outcomes.
        const char* reason; // empty: imported
    } cases[] = {
        { file ("Bandmate Tone.gravelo", presetText (6.5f)), "" },
        { file ("notes.gravelo", "just some words"), "notes.gravelo is not a Gravelo preset: the file is not XML." },
        { file ("Other.gravelo", "<SOMETHING_ELSE/>"), "Other.gravelo is not a Gravelo preset: the file holds <SOMETHING_ELSE>, not a Gravelo preset." },
        { file ("Empty.gravelo", ""), "Empty.gravelo is not a Gravelo preset: the file is empty." },
        { file ("Huge.gravelo", huge), "Huge.gravelo is not a Gravelo preset: the file is far too large for a preset." },
        { file ("..gravelo", presetText (1.0f)), "..gravelo has no name a preset can have." },
        { file ("Bandmate Tone.xml", presetText (2.0f)), "\"Bandmate Tone\" is taken." },
    };
    for (const auto& c : cases)
    {
        juce::String name;
        // Replace is false throughout the loop. The first case lands, so the last one, whose stem
        // is the same but whose extension is .xml, meets a name that is already taken.
        const auto result = proc.importUserPreset (c.source, false, name);
        EXPECT_EQ (result.getErrorMessage(), c.reason) << c.source.getFileName();
    }
    // Only the first case reached the folder; every rejected file left nothing behind.
    EXPECT_EQ (proc.getUserPresetNames(), juce::StringArray ({ "Bandmate Tone" }));
    ASSERT_TRUE (proc.loadUserPreset ("Bandmate Tone"));
    EXPECT_NEAR (valueOf (proc, "ampDrive"), 6.5f, 1e-4);

    juce::String name;
    // Asked to replace, the import succeeds and reports the file name without its extension as the
    // preset name.
    ASSERT_TRUE (proc.importUserPreset (outside().getChildFile ("Bandmate Tone.xml"), true, name).wasOk()) << "replacing, once asked";
    EXPECT_EQ (name, "Bandmate Tone");
    ASSERT_TRUE (proc.loadUserPreset ("Bandmate Tone"));
    // A drive of 2.0 shows the .xml file's content overwrote the earlier import.
    EXPECT_NEAR (valueOf (proc, "ampDrive"), 2.0f, 1e-4);
    outside().deleteRecursively();
}

// A name must keep a letter or a digit once made legal; any script counts.
TEST_F (PresetLibrary, ANameNeedsALetterOrDigit)
{
    const struct
    {
        juce::String typed, name;
    } cases[] = {
        { " Slap/Funk ", "SlapFunk" },
        { "..", "" },
        { "...", "" },
        { ". - !", "" },
        { "/:/", "" },
        { "  ", "" },
        { "7", "7" },
        { "..x", "..x" },
        { juce::String::fromUTF8 ("\xc3\x89t\xc3\xa9"), juce::String::fromUTF8 ("\xc3\x89t\xc3\xa9") },
        { juce::String::fromUTF8 ("\xe5\xa4\x8f"), juce::String::fromUTF8 ("\xe5\xa4\x8f") },
    };
    // An empty result means no letter or digit survived legalisation; "..x" keeps its dots because
    // it still holds a letter.
    for (const auto& c : cases)
        EXPECT_EQ (presets::legalPresetName (c.typed), c.name) << c.typed;

    VextromBassProcessor proc;
    EXPECT_FALSE (proc.saveUserPreset (".."));
    EXPECT_FALSE (proc.saveUserPreset ("- -"));
    // Refused saves write nothing: the folder is either absent or holds no files.
    EXPECT_FALSE (presetFolder().exists() && presetFolder().getNumberOfChildFiles (juce::File::findFiles) > 0);
}
