// A preset folder the size a long-time user builds up, with names that look alike, and files
// and a folder that change under the open menu.
#include "ViewTestSupport.h"

#include "processor/Parameters.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace
{
namespace id = gravelo::params::id;
using gravelo::test::fileIn;
using gravelo::test::presetFolder;
using gravelo::test::valueOf;

constexpr int kPlainPresets = 4990;

// Drive values that tell the presets apart when loaded: 0.00 to 9.99 by the preset's number.
float driveFor (int i) { return (float) (i % 1000) / 100.0f; }

juce::String presetText (const juce::String& name, float drive)
{
    return "<GRAVELO_PRESET name=\"" + name + "\"><PARAM id=\"ampDrive\" value=\"" + juce::String (drive)
        + "\"/></GRAVELO_PRESET>";
}

// Written in place: replaceWithText's temporary name would pass the file system's limit
// for the longest names here.
void writePreset (const juce::String& name, float drive)
{
    juce::FileOutputStream out (fileIn (presetFolder(), name + ".gravelo"));
    ASSERT_TRUE (out.openedOk()) << name;
    out.writeText (presetText (name, drive), false, false, nullptr);
}

// Names that differ only where a reader might miss it, long ones and other scripts.
const juce::StringArray& oddNames()
{
    static const juce::StringArray names {
        "preset 1",                                          // letter case
        "Preset 01",                                         // a leading zero
        "Preset l",                                          // a lower-case L for the digit one
        juce::String::fromUTF8 ("\xd0\xa0reset 1"),          // a Cyrillic Er for the P
        juce::String::fromUTF8 ("B\xc3\xa4sse warm"),        // Bässe warm
        juce::String::fromUTF8 ("\xe4\xbd\x8e\xe9\x9f\xb3"), // two CJK characters
        juce::String::fromUTF8 ("Sub \xf0\x9f\x8e\xb8"),     // outside the BMP
        juce::String::repeatedString ("Long tone ", 20).trim(),
        juce::String::repeatedString ("x", 240), // near the file system's name limit
        "~home",                                 // not a home folder
    };
    return names;
}

bool folderTakesNewFiles (const juce::File& folder)
{
    const auto probe = folder.getChildFile (".probe");
    const bool writable = probe.create().wasOk();
    probe.deleteFile();
    return writable;
}
} // namespace

class ViewPresetFolderAtScale : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE (presetFolder().createDirectory().wasOk());
        for (int i = 1; i <= kPlainPresets; ++i)
            writePreset ("Preset " + juce::String (i), driveFor (i));
        for (int i = 0; i < oddNames().size(); ++i)
            writePreset (oddNames()[i], 0.5f + (float) i * 0.25f);
    }

    void TearDown() override
    {
        if (lockedFolder)
        {
            // Undo both ways of making it read-only, whichever worked.
            std::system (("chattr -i '" + presetFolder().getFullPathName() + "' 2>/dev/null").toRawUTF8());
            ::chmod (presetFolder().getFullPathName().toRawUTF8(), 0755);
        }
        ViewTest::TearDown();
    }

    // Read-only for this process: permissions, or the immutable flag when the tests run as
    // root (which permissions do not stop). False if neither can be had here.
    bool makeFolderReadOnly()
    {
        lockedFolder = true;
        const auto path = presetFolder().getFullPathName();
        ::chmod (path.toRawUTF8(), 0555);
        if (folderTakesNewFiles (presetFolder()))
            std::system (("chattr +i '" + path + "' 2>/dev/null").toRawUTF8());
        return ! folderTakesNewFiles (presetFolder());
    }

    int userId (const juce::String& name) const { return 1001 + view->userPresetNames.indexOf (name); }

    bool lockedFolder = false;
};

TEST_F (ViewPresetFolderAtScale, EveryPresetIsListedInNaturalOrderAndLoads)
{
    auto& v = makeView();
    const int total = kPlainPresets + oddNames().size();
    ASSERT_EQ (v.userPresetNames.size(), total);
    EXPECT_EQ (v.presetBox.getNumItems(), proc->getNumPrograms() + total + 3) << "and Save, Import, Show folder";

    // Numbers in numeric order; the look-alikes are entries of their own.
    EXPECT_LT (v.userPresetNames.indexOf ("Preset 9"), v.userPresetNames.indexOf ("Preset 10"));
    EXPECT_LT (v.userPresetNames.indexOf ("Preset 10"), v.userPresetNames.indexOf ("Preset 4990"));
    for (const auto& name : oddNames())
        EXPECT_TRUE (v.userPresetNames.contains (name)) << name;

    // Each one loads its own file.
    for (int i = 0; i < oddNames().size(); ++i)
    {
        v.presetBox.onPopupResult (userId (oddNames()[i]));
        EXPECT_EQ (proc->getUserPresetName(), oddNames()[i]);
        EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 0.5f + (float) i * 0.25f) << oddNames()[i];
        EXPECT_EQ (v.presetBox.getSelectedId(), userId (oddNames()[i]));
    }
    v.presetBox.onPopupResult (userId ("Preset 3210"));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), driveFor (3210));

    // Stepping crosses from the factory presets into the user ones and wraps around the end.
    v.presetBox.onPopupResult (proc->getNumPrograms());
    v.stepPreset (+1);
    EXPECT_EQ (proc->getUserPresetName(), v.userPresetNames[0]);
    v.stepPreset (-1);
    v.stepPreset (-1);
    EXPECT_EQ (proc->getCurrentProgram(), proc->getNumPrograms() - 2);
    v.presetBox.onPopupResult (1);
    v.stepPreset (-1);
    EXPECT_EQ (proc->getUserPresetName(), v.userPresetNames[total - 1]);
    v.stepPreset (+1);
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());

    // The popup's copy of the menu ticks only the current preset.
    int ticked = 0;
    const auto popup = v.presetBox.menuForPopup();
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
        ticked += it.getItem().isTicked ? 1 : 0;
    EXPECT_EQ (ticked, 1);
}

// Picked from a menu that was built before the file changed: nothing loads, the current preset
// stays current, and the menu is rebuilt from what the folder now holds.
TEST_F (ViewPresetFolderAtScale, AFileThatChangedUnderTheOpenMenuLoadsNothing)
{
    auto& v = makeView();
    v.presetBox.onPopupResult (userId ("Preset 42"));
    const float drive = valueOf (*proc, id::ampDrive);

    // None of them is a preset any more: the menu drops each, whatever became of it.
    struct Case
    {
        const char* name;
        std::function<void (const juce::File&)> spoil;
    };
    const Case cases[] = {
        { "Preset 100", [] (const juce::File& f) { f.deleteFile(); } },
        { "Preset 101", [] (const juce::File& f) { f.deleteFile(); f.createDirectory(); } },
        { "Preset 102", [] (const juce::File& f) { f.replaceWithText ("<GRAVELO_PRES"); } },
        { "Preset 103", [] (const juce::File& f) { f.replaceWithText ("<OTHER/>"); } },
        { "Preset 104", [] (const juce::File& f) { f.replaceWithText (""); } },
        { "Preset 105", [] (const juce::File& f) { ::chmod (f.getFullPathName().toRawUTF8(), 0); } },
    };

    for (const auto& c : cases)
    {
        if (juce::String (c.name) == "Preset 105" && ::geteuid() == 0)
            continue; // permissions do not stop root from reading

        const int pickedId = userId (c.name);
        ASSERT_GT (pickedId, 1000) << c.name;
        c.spoil (fileIn (presetFolder(), juce::String (c.name) + ".gravelo"));

        v.presetBox.onPopupResult (pickedId);
        EXPECT_EQ (proc->getUserPresetName(), "Preset 42") << c.name;
        EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), drive) << c.name;
        EXPECT_FALSE (v.userPresetNames.contains (c.name)) << c.name;
        EXPECT_EQ (v.presetBox.getSelectedId(), userId ("Preset 42")) << c.name;
    }

    // Its neighbours are untouched.
    EXPECT_EQ (fileIn (presetFolder(), "Preset 99.gravelo").loadFileAsString(), presetText ("Preset 99", driveFor (99)));
}

// A folder that turned read-only: saving, new or over an existing preset, changes nothing on disk
// or in the pedal, and the box keeps showing the preset that really is current.
TEST_F (ViewPresetFolderAtScale, ASaveIntoAReadOnlyFolderChangesNothing)
{
    auto& v = makeView();
    v.presetBox.onPopupResult (userId ("Preset 7"));
    gravelo::test::setValue (*proc, id::ampDrive, 9.0f);
    v.confirmReplace = [] (const juce::String&, std::function<void (bool)> answer) { answer (true); };

    if (! makeFolderReadOnly())
        GTEST_SKIP() << "this machine cannot make a folder read-only for this process";

    const auto existing = fileIn (presetFolder(), "Preset 8.gravelo");
    const auto before = existing.loadFileAsString();

    for (const char* name : { "Brand new", "Preset 8" })
    {
        v.showSavePresetDialog();
        ASSERT_NE (v.saveDialog, nullptr);
        v.saveDialog->getTextEditor ("name")->setText (name);
        v.saveDialog->exitModalState (1);
        viewtest::pump (50);

        EXPECT_EQ (proc->getUserPresetName(), "Preset 7") << name;
        EXPECT_EQ (v.presetBox.getSelectedId(), userId ("Preset 7")) << name;
        EXPECT_EQ (v.presetBox.getText(), "Preset 7") << name;
    }

    EXPECT_FALSE (fileIn (presetFolder(), "Brand new.gravelo").exists());
    EXPECT_EQ (existing.loadFileAsString(), before);
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               kPlainPresets + oddNames().size());
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0) << "no temporary file left";

    // Loading and stepping still work from a read-only folder.
    v.stepPreset (+1);
    EXPECT_EQ (proc->getUserPresetName(), "Preset 8");
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), driveFor (8));
}
