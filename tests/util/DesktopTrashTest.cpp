#include "util/DesktopTrash.h"

#include "support/ScratchFolder.h"

using DesktopTrash = testsupport::ScratchFolderTest;

// A trashed file lies in files/ with a record in info/ that says where it was and when, as
// file managers read it to bring it back; a second file of the same name gets a name of its own.
TEST_F (DesktopTrash, MovesTheFileWithTheRecordAFileManagerRestoresItFrom)
{
    const auto trash = scratch.getChildFile ("Trash");
    const auto folder = scratch.getChildFile ("my presets");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Slap & Funk.gravelo");

    juce::StringArray names;
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (file.replaceWithText ("take " + juce::String (round)));
        const auto trashed = gravelo::moveToTrash (file, trash);
        ASSERT_NE (trashed, juce::File());
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (trashed.getParentDirectory(), trash.getChildFile ("files"));
        EXPECT_EQ (trashed.loadFileAsString(), "take " + juce::String (round));
        names.add (trashed.getFileName());

        const auto record = juce::StringArray::fromLines (trash.getChildFile ("info/" + trashed.getFileName() + ".trashinfo").loadFileAsString());
        ASSERT_GE (record.size(), 3);
        EXPECT_EQ (record[0], "[Trash Info]");
        EXPECT_EQ (record[1], "Path=" + folder.getFullPathName().replace (" ", "%20") + "/Slap%20%26%20Funk.gravelo");
        EXPECT_TRUE (record[2].startsWith ("DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT"))) << record[2];
    }
    EXPECT_EQ (names, juce::StringArray ({ "Slap & Funk.gravelo", "Slap & Funk.2.gravelo" }));

    EXPECT_EQ (gravelo::moveToTrash (file, trash), juce::File()) << "nothing to move";
}
