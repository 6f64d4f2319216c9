// The player's preset files from the pedal's menu and by drops: the list follows the folder,
// rename, delete to the trash, export and import through the file card, and every refusal said
// in a line that names the file.
#include "ViewTestSupport.h"

#include "processor/Parameters.h"
#include "processor/PresetTracking.h"
#include "util/DesktopTrash.h"

namespace
{
namespace id = gravelo::params::id;
namespace presets = gravelo::presets;
using gravelo::test::presetFolder;
using gravelo::test::setValue;
using gravelo::test::valueOf;
using viewtest::press;
using K = juce::KeyPress;

// Builds the smallest preset text the tests use: a GRAVELO_PRESET root carrying the name, with one
// ampDrive PARAM whose value is juce::String of the float. Several checks compare whole files
// against this text, so the same name and drive always give the same bytes.
juce::String presetText (const juce::String& name, float drive)
{
    return "<GRAVELO_PRESET name=\"" + name + "\"><PARAM id=\"ampDrive\" value=\"" + juce::String (drive) + "\"/></GRAVELO_PRESET>";
}

// The file name and the name inside the file are the same here, so a listed name can be matched
// straight to its file.
void writePreset (const juce::String& name, float drive)
{
    gravelo::test::writeText (presetFolder().getChildFile (name + ".gravelo"), presetText (name, drive));
}

// A folder outside the preset folder, in the scratch home, emptied first.
juce::File outside (const juce::String& name = "outside")
{
    // Deleting and then recreating the folder hands back an empty folder on each call. The import
    // loop depends on this, since it reuses "outside" and expects the browser to list exactly one
    // file.
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

// Each character is sent as a key press whose key code is the character itself, with no modifiers.
// The window passes it on to whatever has focus, as if the player had typed it.
void type (juce::Component& window, const juce::String& text)
{
    for (auto c : text)
        press (window, K ((int) c, {}, c));
}

// The menu as the player sees it once it is opened (it is brought up to date then).
juce::StringArray menuTexts (PresetBox& box)
{
    // Only a box that is on screen can pop up. For a hidden box, the root menu is read as it was
    // last built.
    if (box.isShowing())
    {
        // Opening the popup refreshes the menu. The first pump lets it open, and the second pump
        // lets the dismissal finish before the items are read.
        box.showPopup();
        viewtest::pump();
        juce::PopupMenu::dismissAllActiveMenus();
        viewtest::pump();
    }

    juce::StringArray texts;
    // Only separators are skipped, so headings and commands all appear in the list in menu order.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        if (! it.getItem().isSeparator)
            texts.add (it.getItem().text);
    return texts;
}

// Selects every file the card's browser lists in the folder, once it has listed them all.
void selectAllIn (FileCard& card, const juce::File& folder, int expected)
{
    // The browser lists a new root in the background, so the loop pumps 10 ms at a time, up to 200
    // times (about two seconds), until the expected number of rows is there.
    card.browser.setRoot (folder);
    // This assumes the browser shows a list box. Any other view gives null and stops the helper.
    auto* list = dynamic_cast<juce::ListBox*> (card.browser.getDisplayComponent());
    ASSERT_NE (list, nullptr);
    for (int i = 0; i < 200 && list->getModel()->getNumRows() < expected; ++i)
        viewtest::pump (10);
    ASSERT_EQ (list->getModel()->getNumRows(), expected);
    // Both ends of the range are included, so rows 0 to expected - 1 cover the whole list.
    list->selectRangeOfRows (0, expected - 1);
}
} // namespace

class ViewPresetLibrary : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The trash too lives in the scratch home.
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        // The variable is kept so TearDown can put it back. An empty value cannot be told apart
        // from an unset one, so both are restored as unset.
        savedDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        // This points the trash at .local/share under the scratch home, so homeTrash resolves
        // inside it.
        setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
        // This must hold before the deleteRecursively below, so that the delete can only ever
        // reach a trash under the test home.
        ASSERT_TRUE (gravelo::homeTrash().getFullPathName().contains ("gravelo-test-home"));
        // Each test starts with an empty trash, so the trashed-file checks see only its own files.
        gravelo::homeTrash().deleteRecursively();
    }

    void TearDown() override
    {
        gravelo::homeTrash().deleteRecursively();
        if (savedDataHome.isEmpty())
            unsetenv ("XDG_DATA_HOME");
        else
            setenv ("XDG_DATA_HOME", savedDataHome.toRawUTF8(), 1);
        ViewTest::TearDown();
    }

    // The pedal on the desktop (so it takes keys), with a user preset loaded.
    VextromBassView& showWith (const juce::String& current)
    {
        // Showing the view puts it on the desktop so it takes key presses. Rebuilding the menu
        // picks up presets written before the view existed. A name that is empty or not listed
        // gives index -1, and then nothing is loaded.
        auto& v = makeView();
        viewtest::showOnDesktop (v);
        v.rebuildPresetMenu();
        const int index = v.userPresetNames.indexOf (current);
        if (index >= 0)
            v.presetBox.onPopupResult (presets::kUserIdBase + index);
        return v;
    }

    FileCard& openCard (int command)
    {
        // The command id is sent as though it were picked from the menu. The caller must pass a
        // command that opens the card, because fileCard is dereferenced without a check.
        view->presetBox.onPopupResult (command);
        viewtest::pump();
        return *view->fileCard;
    }

    juce::String savedDataHome;
};

// Files copied in while the pedal runs appear when the menu opens and are reached by "<" and ">";
// files that are not presets never show; deleted ones go.
TEST_F (ViewPresetLibrary, TheListIsTheFolderAsItIsWhenTheMenuOpensOrArrowsStep)
{
    writePreset ("Mine", 2.0f);
    auto& v = showWith ("Mine");
    // The second factory preset is picked, which leaves a factory preset current before files are
    // added behind the view.
    v.presetBox.onPopupResult (2);

    writePreset ("Bandmate Tone", 6.0f);
    // One file is not XML and one is empty. Neither may reach the list, unlike the valid preset
    // written just above.
    gravelo::test::writeText (presetFolder().getChildFile ("Broken.gravelo"), "garbage, not XML");
    presetFolder().getChildFile ("Empty.gravelo").create();

    // Opening and closing the popup is the moment the list is read from the folder again.
    v.presetBox.showPopup();
    viewtest::pump();
    juce::PopupMenu::dismissAllActiveMenus();
    viewtest::pump();
    // The list comes back sorted by name, and the broken and empty files are left out.
    EXPECT_EQ (v.userPresetNames, juce::StringArray ({ "Bandmate Tone", "Mine" }));
    EXPECT_TRUE (menuTexts (v.presetBox).contains ("Bandmate Tone"));
    EXPECT_FALSE (menuTexts (v.presetBox).contains ("Broken"));

    // Copied in while the menu is closed: "<" from the first preset wraps to the last one.
    writePreset ("Zebra", 9.0f);
    // Id 1 is the first factory preset. "Zebra" was written while the menu was closed, so stepping
    // back onto it shows that the arrows read the folder themselves.
    v.presetBox.onPopupResult (1);
    v.prevButton.triggerClick();
    viewtest::pump();
    EXPECT_EQ (proc->getUserPresetName(), "Zebra");
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 9.0f);

    // Removed while current: the next step goes on from the factory preset chosen last.
    presetFolder().getChildFile ("Zebra.gravelo").deleteFile();
    // "Zebra" is the current preset but is gone now. The step goes on from factory id 1, which is
    // program 0, and so lands on program 1.
    v.nextButton.triggerClick();
    viewtest::pump();
    EXPECT_EQ (v.userPresetNames, juce::StringArray ({ "Bandmate Tone", "Mine" }));
    EXPECT_EQ (proc->getCurrentProgram(), 1) << "Default (the last chosen) stepped on by one";
}

TEST_F (ViewPresetLibrary, FileCommandsAreOfferedForTheCurrentUserPresetImportAlways)
{
    writePreset ("Mine", 2.0f);
    auto& v = showWith ({});
    // With no user preset current, only these three commands close the menu.
    const juce::StringArray tail { "Save preset...", "Import...", "Show preset folder" };
    auto texts = menuTexts (v.presetBox);
    EXPECT_EQ (juce::StringArray (texts.begin() + texts.size() - 3, 3), tail);

    // kUserIdBase is the first user preset, and "Mine" is the only one.
    v.presetBox.onPopupResult (presets::kUserIdBase);
    texts = menuTexts (v.presetBox);
    EXPECT_EQ (juce::StringArray (texts.begin() + texts.size() - 6, 6),
               juce::StringArray ({ "Save preset...", "Rename...", "Delete", "Export...", "Import...", "Show preset folder" }));

    // Commands never load anything, nor change what is shown.
    setValue (*proc, id::ampDrive, 7.0f);
    for (int command : { presets::kRenamePresetId, presets::kDeletePresetId })
    {
        v.presetBox.onPopupResult (command);
        viewtest::pump();
        EXPECT_EQ (v.presetBox.getSelectedId(), presets::kUserIdBase);
        EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 7.0f);
        // Escape closes whichever dialog the command opened: the name dialog for Rename, the
        // prompt for Delete.
        press (v, K (K::escapeKey));
        viewtest::pump (50);
    }
    EXPECT_EQ (v.saveDialog, nullptr);
    EXPECT_EQ (v.deletePrompt, nullptr);
}

TEST_F (ViewPresetLibrary, RenameTakesTheSaveDialogsFieldRulesAndQuestion)
{
    writePreset ("Old", 2.0f);
    writePreset ("Taken", 3.0f);
    // The text of "Taken" is kept so the test can prove that Cancel on the replace question leaves
    // it untouched.
    const auto takenText = presetFolder().getChildFile ("Taken.gravelo").loadFileAsString();
    auto& v = showWith ("Old");

    v.presetBox.onPopupResult (presets::kRenamePresetId);
    viewtest::pump();
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_EQ (v.saveDialog->getName(), "Rename preset");
    auto* field = v.saveDialog->getTextEditor ("name");
    EXPECT_EQ (field->getText(), "Old");
    // The field has focus, so the typed keys below go into it.
    EXPECT_EQ (viewtest::focused(), field);

    // The save dialog's rules: a name of dots names nothing and keeps the dialog open.
    type (v, "..");
    viewtest::pump (10);
    EXPECT_EQ (v.saveDialogNote.getText(), "Type a name with letters or digits.");
    // Return with a name made only of dots keeps the dialog open, and nothing is renamed on disk.
    press (v, K (K::returnKey));
    viewtest::pump (50);
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_TRUE (presetFolder().getChildFile ("Old.gravelo").existsAsFile());

    // A taken name asks; Cancel goes back to the name as typed.
    field->setText ("Taken");
    press (v, K (K::returnKey));
    viewtest::pump (50);
    ASSERT_NE (v.replacePrompt, nullptr);
    EXPECT_EQ (v.replacePrompt->getName(), "Replace \"Taken\"?");
    // Escape answers the replace question with Cancel, which goes back to the rename dialog with
    // the typed name kept.
    press (v, K (K::escapeKey));
    viewtest::pump (50);
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_EQ (v.saveDialog->getName(), "Rename preset");
    EXPECT_EQ (v.saveDialog->getTextEditorContents ("name"), "Taken");
    EXPECT_EQ (presetFolder().getChildFile ("Taken.gravelo").loadFileAsString(), takenText);

    // The field is looked up again from the dialog that is showing now.
    field = v.saveDialog->getTextEditor ("name");
    // The slash is dropped from the saved name, and the note shows the name that will be used
    // before the player commits.
    field->setText ("Slap/Funk");
    viewtest::pump (10);
    EXPECT_EQ (v.saveDialogNote.getText(), "Will be saved as \"SlapFunk\".");
    press (v, K (K::returnKey));
    viewtest::pump (50);
    EXPECT_EQ (v.saveDialog, nullptr);
    EXPECT_FALSE (presetFolder().getChildFile ("Old.gravelo").exists());
    EXPECT_TRUE (presetFolder().getChildFile ("SlapFunk.gravelo").existsAsFile());
    EXPECT_EQ (proc->getUserPresetName(), "SlapFunk");
    EXPECT_EQ (v.presetBox.getText(), "SlapFunk");

    // A rename that cannot go through comes back with the reason under the field.
    v.presetBox.onPopupResult (presets::kRenamePresetId);
    viewtest::pump();
    // The source file is spoiled while the dialog is open, so the rename fails when it reads the
    // file. The note then gives the old name and the reason, and the typed name stays in the
    // field.
    presetFolder().getChildFile ("SlapFunk.gravelo").replaceWithText ("no longer a preset");
    v.saveDialog->getTextEditor ("name")->setText ("Funk");
    press (v, K (K::returnKey));
    viewtest::pump (50);
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_EQ (v.saveDialog->getTextEditorContents ("name"), "Funk");
    EXPECT_EQ (v.saveDialogNote.getText(), "Could not rename \"SlapFunk\": the file is not XML.");
    EXPECT_TRUE (v.saveDialogNote.isShowing());
    press (v, K (K::escapeKey));
    viewtest::pump (50);
}

TEST_F (ViewPresetLibrary, DeleteAsksThenMovesTheFileToTheTrash)
{
    writePreset ("Doomed", 2.0f);
    auto& v = makeView();
    viewtest::showOnDesktop (v);
    // Id 3 becomes the factory preset to fall back on once the user preset is deleted.
    v.presetBox.onPopupResult (3); // the factory preset chosen last
    v.presetBox.onPopupResult (presets::kUserIdBase);
    ASSERT_EQ (proc->getUserPresetName(), "Doomed");
    const auto file = presetFolder().getChildFile ("Doomed.gravelo");
    const auto text = file.loadFileAsString();

    v.presetBox.onPopupResult (presets::kDeletePresetId);
    viewtest::pump();
    ASSERT_NE (v.deletePrompt, nullptr);
    EXPECT_EQ (v.deletePrompt->getName(), "Delete \"Doomed\"?");
    // The prompt is a child of the view and is drawn with its look and feel, the same as the file
    // card.
    EXPECT_EQ (v.deletePrompt->getParentComponent(), &v);
    EXPECT_EQ (&v.deletePrompt->getLookAndFeel(), &v.lookAndFeel);
    press (v, K (K::escapeKey));
    viewtest::pump (50);
    EXPECT_EQ (v.deletePrompt, nullptr);
    EXPECT_TRUE (file.existsAsFile()) << "Cancel deletes nothing";

    v.presetBox.onPopupResult (presets::kDeletePresetId);
    viewtest::pump();
    // Return confirms the prompt, where Escape above cancelled it.
    press (v, K (K::returnKey));
    viewtest::pump (50);
    EXPECT_FALSE (file.exists());
    // The trash follows the freedesktop layout: the file goes under files/, and a matching
    // .trashinfo goes under info/.
    const auto trashed = gravelo::homeTrash().getChildFile ("files/Doomed.gravelo");
    EXPECT_EQ (trashed.loadFileAsString(), text) << "in the trash, to be brought back";
    EXPECT_TRUE (gravelo::homeTrash().getChildFile ("info/Doomed.gravelo.trashinfo").existsAsFile());
    EXPECT_TRUE (v.userPresetNames.isEmpty());
    EXPECT_EQ (v.presetBox.getSelectedId(), 3) << "the last factory preset chosen";
    // With no user preset current after the delete, the menu no longer offers Delete.
    EXPECT_FALSE (menuTexts (v.presetBox).contains ("Delete"));
}

TEST_F (ViewPresetLibrary, ExportWritesTheFileWhereThePlayerChoosesOnAThemedCard)
{
    writePreset ("Mine", 2.5f);
    auto& v = showWith ("Mine");
    const auto original = presetFolder().getChildFile ("Mine.gravelo").loadFileAsString();
    const auto target = outside ("stick");

    auto& card = openCard (presets::kExportPresetId);
    EXPECT_EQ (card.getParentComponent(), &v) << "on the pedal, scaled with it";
    EXPECT_EQ (&card.getLookAndFeel(), &v.lookAndFeel);
    // The card covers the whole view.
    EXPECT_EQ (card.getBounds(), v.getLocalBounds());
    EXPECT_TRUE (card.browser.isSaveMode());
    // In save mode the browser starts with the current preset's file name filled in.
    EXPECT_EQ (card.browser.getSelectedFile (0).getFileName(), "Mine.gravelo") << "the preset's own name offered";

    // A folder that cannot be written (not even by root): the card stays, saying so.
    const juce::File locked ("/proc");
    // /proc refuses new files even to root. The card stays open, and its note names the full path
    // it tried to write.
    card.browser.setRoot (locked);
    card.actionButton.triggerClick();
    viewtest::pump();
    ASSERT_NE (v.fileCard, nullptr);
    EXPECT_EQ (card.note.getText(), "Could not write /proc/Mine.gravelo.");

    card.browser.setRoot (target);
    // The name is given without its extension. The file is written as "<name>.gravelo" with the
    // same bytes as the preset.
    card.browser.setFileName ("For Dave");
    card.actionButton.triggerClick();
    viewtest::pump();
    EXPECT_EQ (v.fileCard, nullptr);
    EXPECT_EQ (target.getChildFile ("For Dave.gravelo").loadFileAsString(), original) << "the extension added";

    // A file that is there asks first.
    target.getChildFile ("For Dave.gravelo").replaceWithText ("keep me");
    auto& again = openCard (presets::kExportPresetId);
    // The card opens again in the folder used by the last export.
    EXPECT_EQ (again.browser.getRoot(), target) << "where the last export went";
    // A name that already ends in .gravelo gets no second extension, and the replace question
    // names the file with its extension.
    again.browser.setFileName ("For Dave.gravelo");
    again.actionButton.triggerClick();
    viewtest::pump();
    ASSERT_NE (v.replacePrompt, nullptr);
    EXPECT_EQ (v.replacePrompt->getName(), "Replace \"For Dave.gravelo\"?");
    // The first Escape cancels only the replace question, so the file keeps its text and the card
    // stays open. The second Escape closes the card.
    press (v, K (K::escapeKey));
    viewtest::pump (50);
    EXPECT_EQ (target.getChildFile ("For Dave.gravelo").loadFileAsString(), "keep me");
    ASSERT_NE (v.fileCard, nullptr);
    press (v, K (K::escapeKey));
    viewtest::pump (50);
    EXPECT_EQ (v.fileCard, nullptr) << "Escape closes the card";
}

// Each file is read as untrusted input: what is not a preset is refused with a line naming it.
TEST_F (ViewPresetLibrary, ImportCopiesPresetsInAndRefusesTheRestByName)
{
    writePreset ("Taken", 1.0f);
    auto& v = showWith ({});
    juce::StringArray asked;
    bool replace = false;
    v.confirmReplace = [&] (const juce::String& name, std::function<void (bool)> answer) {
        asked.add (name);
        answer (replace);
    };

    const struct
    {
        const char* file;
        juce::String text;
        // An empty note means the file should be imported. Otherwise it is the exact line the
        // pedal should show.
        const char* note; // empty when imported
    } cases[] = {
        { "Bandmate Tone.gravelo", presetText ("Bandmate Tone", 6.0f), "" },
        { "Broken.gravelo", "garbage, not XML", "Broken.gravelo is not a Gravelo preset: the file is not XML." },
        { "Other.gravelo", "<SOMETHING_ELSE/>", "Other.gravelo is not a Gravelo preset: the file holds <SOMETHING_ELSE>, not a Gravelo preset." },
        { "Empty.gravelo", "", "Empty.gravelo is not a Gravelo preset: the file is empty." },
        { "Huge.gravelo", presetText ("Huge", 1.0f) + juce::String::repeatedString (" ", 17 << 20), // past 16 MB
          "Huge.gravelo is not a Gravelo preset: the file is far too large for a preset." },
        { "- -.gravelo", presetText ("x", 1.0f), "- -.gravelo has no name a preset can have." },
        { "Taken.gravelo", presetText ("Taken", 8.0f), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        // Each case gets a fresh folder with one file, which matches the single row selectAllIn
        // waits for.
        const auto source = outside();
        source.getChildFile (c.file).replaceWithText (c.text);
        // The note is hidden first, so its state afterwards reflects only this import.
        v.pedalNote.setVisible (false);

        auto& card = openCard (presets::kImportPresetId);
        EXPECT_FALSE (card.browser.isSaveMode());
        selectAllIn (card, source, 1);
        card.actionButton.triggerClick();
        viewtest::pump (100);
        // The card closes whether the file was taken or refused.
        EXPECT_EQ (v.fileCard, nullptr);

        // The preset name expected in the list is the file name without its extension.
        const auto name = juce::File (c.file).getFileNameWithoutExtension();
        if (juce::String (c.note).isEmpty())
        {
            EXPECT_FALSE (v.pedalNote.isVisible()) << v.pedalNote.getText();
            EXPECT_TRUE (v.userPresetNames.contains (name));
        }
        else
        {
            EXPECT_TRUE (v.pedalNote.isVisible());
            EXPECT_EQ (v.pedalNote.getText(), c.note);
            EXPECT_FALSE (v.userPresetNames.contains (name));
        }
    }

    // The taken name was asked about, and "Cancel" kept the preset in the folder.
    EXPECT_EQ (asked, juce::StringArray ("Taken"));
    // The folder is read again to confirm that the refused "Taken" copy left the original in
    // place.
    v.rebuildPresetMenu();
    EXPECT_EQ (v.userPresetNames, juce::StringArray ({ "Bandmate Tone", "Taken" }));
    // Either way of formatting 1.0 is accepted. The point is that the old drive survived rather
    // than the imported 8.
    EXPECT_TRUE (presetFolder().getChildFile ("Taken.gravelo").loadFileAsString().contains ("value=\"1.0\"")
                 || presetFolder().getChildFile ("Taken.gravelo").loadFileAsString().contains ("value=\"1\""));

    replace = true;
    const auto source = outside();
    source.getChildFile ("Taken.gravelo").replaceWithText (presetText ("Taken", 8.0f));
    // Calling importPresets directly uses the same path as the card. This time the question is
    // answered Replace, so the new text wins.
    v.importPresets ({ source.getChildFile ("Taken.gravelo") });
    EXPECT_TRUE (presetFolder().getChildFile ("Taken.gravelo").loadFileAsString().contains ("8"));
}

TEST_F (ViewPresetLibrary, DroppedFilesAreImportedTheSameWay)
{
    auto& v = showWith ({});
    const auto source = outside();
    source.getChildFile ("Slap.gravelo").replaceWithText (presetText ("Slap", 3.0f));
    source.getChildFile ("Fingers.gravelo").replaceWithText (presetText ("Fingers", 4.0f));
    source.getChildFile ("Garbage.gravelo").replaceWithText ("<<<");
    source.getChildFile ("notes.txt").replaceWithText ("hello");
    const auto path = [&] (const char* name) { return source.getChildFile (name).getFullPathName(); };

    // A drag is wanted if at least one file ends in .gravelo. Text files alone are turned down.
    EXPECT_TRUE (v.isInterestedInFileDrag ({ path ("Slap.gravelo"), path ("notes.txt") }));
    EXPECT_FALSE (v.isInterestedInFileDrag ({ path ("notes.txt") }));

    v.filesDropped ({ path ("Slap.gravelo"), path ("Fingers.gravelo") }, 300, 300);
    viewtest::pump();
    EXPECT_EQ (v.userPresetNames, juce::StringArray ({ "Fingers", "Slap" }));
    EXPECT_FALSE (v.pedalNote.isVisible());
    // Importing adds presets to the list but loads none of them, so program 0 stays current and no
    // user preset name is set.
    EXPECT_EQ (proc->getCurrentProgram(), 0) << "importing loads nothing";
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());

    // One line for each file refused, naming it; the good ones still come in.
    presetFolder().deleteRecursively();
    v.filesDropped ({ path ("Garbage.gravelo"), path ("notes.txt"), path ("Slap.gravelo") }, 300, 300);
    viewtest::pump();
    EXPECT_EQ (v.userPresetNames, juce::StringArray ({ "Slap" }));
    ASSERT_TRUE (v.pedalNote.isVisible());
    // There is one line for each refused file, in drop order and joined by newlines, with the
    // reason after the file name.
    EXPECT_EQ (v.pedalNote.getText(), "Garbage.gravelo is not a Gravelo preset: the file is not XML.\n"
                                      "notes.txt is not a Gravelo preset: its name does not end in .gravelo.");
    EXPECT_EQ (v.pedalNote.getParentComponent(), &v);
    EXPECT_TRUE (v.getLocalBounds().contains (v.pedalNote.getBounds()));

    // It goes by itself.
    viewtest::pump (PassingNote::showingMsFor (2) + 300);
    EXPECT_FALSE (v.pedalNote.isVisible());
}
