/*
 * Tests the preset file helpers: which names map to a .gravelo file inside the folder, listing the
 * folder, and reading only GRAVELO_PRESET documents without a DOCTYPE. It also covers pulling
 * stored values out of a document, moving a legacy folder and writing a preset. Each test gets a
 * fresh application-data folder from the fixture, and the preset folder below it exists only once
 * a test creates it.
 */
#include "processor/UserPresetFiles.h"

#include "processor/PresetTestSupport.h"
#include "support/ScratchFolder.h"

using namespace gravelo::presets;
using gravelo::test::fileIn;

namespace
{
// A scratch application-data folder of its own, removed afterwards.
class UserPresetFiles : public ::testing::Test
{
protected:
    juce::File appData = testsupport::uniqueTempFolder ("gravelo-preset-files");
    juce::File folder = appData.getChildFile ("Audio/Presets/Drovane/Gravelo");

    void SetUp() override { ASSERT_TRUE (appData.createDirectory()); }
    void TearDown() override { appData.deleteRecursively(); }

    // Creates any missing parent folders, then writes the text as plain bytes with no byte-order
    // mark and line endings left as given.
    static void write (const juce::File& f, const juce::String& text)
    {
        f.getParentDirectory().createDirectory();
        ASSERT_TRUE (f.replaceWithText (text, false, false, nullptr));
    }
};
} // namespace

TEST_F (UserPresetFiles, OnlyPlainNamesMapToFilesInsideTheFolder)
{
    // Dots, tilde, colon and spaces are allowed when no separator is present; the name is kept as
    // given, spaces included, with .gravelo appended.
    for (const char* name : { "Slap", "~x", "~root", "..x", "a.b", " padded ", "C:x" })
    {
        EXPECT_TRUE (isSafePresetName (name)) << name;
        const auto file = presetFileIn (folder, name);
        EXPECT_EQ (file.getParentDirectory(), folder) << name;
        EXPECT_EQ (file.getFileName(), juce::String (name) + ".gravelo") << name;
    }
    // Empty and dot-only names, and any name with a slash or backslash, are refused and map to the
    // default File; C:x passes but C:\x does not.
    for (const char* name : { "", ".", "..", "../x", "a/b", "/abs", "C:\\x", "a\\b", "..\\x" })
    {
        EXPECT_FALSE (isSafePresetName (name)) << name;
        EXPECT_EQ (presetFileIn (folder, name), juce::File()) << name;
    }
}

TEST_F (UserPresetFiles, ListsOnlyPresetFilesDirectlyInTheFolderInNaturalOrder)
{
    EXPECT_TRUE (listPresetNames (folder).isEmpty()); // no folder yet

    // Only files directly in the folder ending in lower-case .gravelo are listed: other
    // extensions, UPPER.GRAVELO, nested files and the directory dir.gravelo are left out.
    for (const char* f : { "b10.gravelo", "b2.gravelo", "A.gravelo", "~x.gravelo", "notes.txt", "x.gravelo.bak",
                           "UPPER.GRAVELO", "sub/inner.gravelo", "back\\slash.gravelo" })
        write (fileIn (folder, f), "<GRAVELO_PRESET/>");
    ASSERT_TRUE (folder.getChildFile ("dir.gravelo").createDirectory());

    // ~x is checked by presence alone and removed, so the order check covers only the rest, where
    // b2 sorts before b10 by number.
    auto names = listPresetNames (folder);
    EXPECT_TRUE (names.contains ("~x"));
    names.removeString ("~x");
    EXPECT_EQ (names, juce::StringArray ({ "A", "b2", "b10" }));
}

TEST_F (UserPresetFiles, ReadsOnlyPresetDocuments)
{
    const auto f = folder.getChildFile ("P.gravelo");
    const std::pair<const char*, bool> cases[] = {
        { "<GRAVELO_PRESET name=\"P\"><PARAM id=\"comp\" value=\"3\"/></GRAVELO_PRESET>", true },
        { "<gravelo_preset/>", true },
        { "<STATE/>", false },
        { "<GRAVELO_PRESET><PARAM id=\"comp\"", false },
        { "", false },
    };
    // The root tag is matched regardless of case; a wrong root, truncated XML or an empty file
    // gives nullptr, as do a missing file, a directory and a default File.
    for (const auto& [text, ok] : cases)
    {
        write (f, text);
        EXPECT_EQ (readPresetXml (f) != nullptr, ok) << text;
    }
    EXPECT_EQ (readPresetXml (folder.getChildFile ("missing.gravelo")), nullptr);
    EXPECT_EQ (readPresetXml (folder), nullptr);
    EXPECT_EQ (readPresetXml ({}), nullptr);
}

TEST_F (UserPresetFiles, DoctypeCannotPullInOtherFiles)
{
    const auto outside = appData.getChildFile ("outside.dtd");
    write (outside, "<!ENTITY v \"3.5\">");
    const auto f = folder.getChildFile ("P.gravelo");
    write (f, "<!DOCTYPE GRAVELO_PRESET SYSTEM \"" + outside.getFullPathName() + "\">"
                                                                                 "<GRAVELO_PRESET><PARAM id=\"comp\" value=\"&v;\"/></GRAVELO_PRESET>");

    // No preset file needs a DOCTYPE: such a file is refused whole, so nothing outside the
    // folder is ever read through it.
    EXPECT_EQ (readPresetXml (f), nullptr);
}

TEST_F (UserPresetFiles, StoredValuesSkipTrimsAndReadBadValuesAsZero)
{
    const auto xml = juce::parseXML (
        "<GRAVELO_PRESET>"
        "<PARAM id=\"comp\" value=\"3.25\"/><PARAM id=\"input\" value=\"9\"/><param id=\"grind\" value=\"7\"/>"
        "<PARAM id=\"output\" value=\"9\"/><PARAM id=\"scoop\"/><PARAM id=\"ampBass\" value=\"nan\"/>"
        "<PARAM value=\"4\"/><OTHER id=\"cab\" value=\"1\"/><PARAM id=\"Input\" value=\"2\"/>"
        "</GRAVELO_PRESET>");
    // Only PARAM elements, in any case, that carry an id are read, in document order; the trims
    // input and output are skipped by exact id, so Input is kept, and a missing or nan value reads
    // as 0.
    const auto values = storedValues (*xml);

    const std::vector<std::pair<juce::String, double>> expected {
        { "comp", 3.25 },
        { "grind", 7.0 },
        { "scoop", 0.0 },
        { "ampBass", 0.0 },
        { "Input", 2.0 }
    };
    ASSERT_EQ (values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (values[i].id, expected[i].first);
        EXPECT_EQ (values[i].value, expected[i].second);
    }
}

TEST_F (UserPresetFiles, LegacyFolderIsMovedOnlyWhenTheNewOneIsMissing)
{
    const auto legacy = appData.getChildFile ("Audio/Presets/Gravelo");
    write (legacy.getChildFile ("Old.gravelo"), "<GRAVELO_PRESET/>");

    // The first call finds only the legacy folder and moves it, so its file now lies in the new
    // folder and the old path is gone.
    EXPECT_EQ (userPresetFolderIn (appData), folder);
    EXPECT_TRUE (folder.getChildFile ("Old.gravelo").existsAsFile());
    EXPECT_FALSE (legacy.exists());

    // Both present: the newer folder wins and the older one is left where it is.
    write (legacy.getChildFile ("Older.gravelo"), "<GRAVELO_PRESET/>");
    EXPECT_EQ (userPresetFolderIn (appData), folder);
    EXPECT_TRUE (legacy.getChildFile ("Older.gravelo").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Older.gravelo").exists());
}

TEST_F (UserPresetFiles, NoFolderIsCreatedWithoutALegacyOne)
{
    // With nothing to move, the path is returned but neither it nor any parent is created.
    EXPECT_EQ (userPresetFolderIn (appData), folder);
    EXPECT_FALSE (appData.getChildFile ("Audio").exists());
}

TEST_F (UserPresetFiles, WritesTheDefaultTextFormatAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE (folder.createDirectory());
    juce::XmlElement preset ("GRAVELO_PRESET");
    preset.setAttribute ("name", "P");
    auto* child = preset.createNewChildElement ("PARAM");
    child->setAttribute ("id", "comp");
    child->setAttribute ("value", 3.5);

    const auto f = folder.getChildFile ("P.gravelo");
    write (f, "old content that is longer than the new document, to show it is replaced");
    ASSERT_TRUE (writePresetXml (preset, f));
    // The longer old content is fully replaced; the document has an XML declaration, CRLF line
    // endings and two-space indentation.
    EXPECT_EQ (f.loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<GRAVELO_PRESET name=\"P\">\r\n"
               "  <PARAM id=\"comp\" value=\"3.5\"/>\r\n"
               "</GRAVELO_PRESET>\r\n");
    // Counting once without and once with hidden files shows that no hidden temporary file was
    // left beside the preset.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // A target folder that does not exist makes the write return false.
    EXPECT_FALSE (writePresetXml (preset, appData.getChildFile ("no/such/folder/P.gravelo")));
}
