/*
 * Tests of the preset box on the pedal view. Each test writes preset files into the scratch preset
 * folder and builds a view. It then drives the box through onPopupResult, the arrow buttons,
 * stepPreset and key presses, and checks the processor's program, user preset name and parameter
 * values. menuOf turns the box's root menu into a flat list of (ID, text) entries, so a whole menu
 * is compared in one expectation. The expected IDs put factory presets at program index plus one,
 * user presets from 1001 and commands at 900, 905 and 901.
 */
#include "ViewTestSupport.h"

#include "processor/Parameters.h"

namespace
{
namespace id = gravelo::params::id;
using gravelo::test::presetFolder;
using gravelo::test::setValue;
using gravelo::test::valueOf;

struct Entry
{
    int id;
    juce::String text;
    bool operator== (const Entry& o) const { return id == o.id && text == o.text; }
    // googletest finds PrintTo through argument-dependent lookup, so a failed comparison prints
    // each entry as "id text" instead of raw bytes.
    friend void PrintTo (const Entry& e, std::ostream* os) { *os << e.id << " " << e.text; }
};

// The box's menu as (ID, text); separators as (0, "-"), headings as (0, heading).
std::vector<Entry> menuOf (PresetBox& box)
{
    std::vector<Entry> entries;
    // With its default arguments the iterator visits only the top-level items, not submenus.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.isSeparator ? juce::String ("-") : item.text });
        // Headings must carry ID 0, so they can never be chosen as a preset.
        if (item.isSectionHeader)
        {
            EXPECT_EQ (item.itemID, 0);
        }
    }
    return entries;
}

// Writes the smallest preset file the processor reads: the name, plus one ampDrive value that a
// test can check after loading.
void writePreset (const juce::String& name, float drive)
{
    gravelo::test::writeText (presetFolder().getChildFile (name + ".gravelo"),
                              "<GRAVELO_PRESET name=\"" + name + "\"><PARAM id=\"ampDrive\" value=\"" + juce::String (drive)
                                  + "\"/></GRAVELO_PRESET>");
}
} // namespace

using ViewPresetMenu = viewtest::ViewTest;

TEST_F (ViewPresetMenu, MenuListsFactoryThenUserPresetsThenCommands)
{
    auto& v = makeView();
    // The factory entries take IDs 1 to 6 for programs 0 to 5. Only "Default" is spelled out; the
    // other names come from the processor.
    const std::vector<Entry> factory { { 1, "Default" }, { 2, proc->getProgramName (1) }, { 3, proc->getProgramName (2) }, { 4, proc->getProgramName (3) }, { 5, proc->getProgramName (4) }, { 6, proc->getProgramName (5) } };
    auto expected = factory;
    expected.insert (expected.end(), { { 0, "-" }, { 900, "Save preset..." }, { 905, "Import..." }, { 901, "Show preset folder" } });
    EXPECT_EQ (menuOf (v.presetBox), expected);
    // A fresh view selects program 0, which has ID 1.
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);

    writePreset ("b2", 2.0f);
    writePreset ("B10", 3.0f);
    writePreset ("a", 4.0f);
    // The files were written after the view was built, so the menu only sees them once it is
    // rebuilt.
    v.rebuildPresetMenu();

    expected = factory;
    // User presets sort without regard to case and with numbers in order: "b2" comes before "B10"
    // because 2 < 10. They take IDs from 1001 in that order, below a separator and the heading.
    expected.insert (expected.end(), { { 0, "-" }, { 0, "MY PRESETS" }, { 1001, "a" }, { 1002, "b2" }, { 1003, "B10" }, { 0, "-" }, { 900, "Save preset..." }, { 905, "Import..." }, { 901, "Show preset folder" } });
    EXPECT_EQ (menuOf (v.presetBox), expected);
}

TEST_F (ViewPresetMenu, PickingPresetsLoadsThemAndPickingTheCurrentOneReloadsIt)
{
    writePreset ("Mine", 2.5f);
    auto& v = makeView();

    // ID 3 loads program 2: the program index is the ID minus one.
    v.presetBox.onPopupResult (3);
    EXPECT_EQ (proc->getCurrentProgram(), 2);
    EXPECT_EQ (v.presetBox.getSelectedId(), 3);
    const float presetDrive = valueOf (*proc, id::ampDrive);

    setValue (*proc, id::ampDrive, presetDrive + 2.0f);
    // Picking the preset that is already current reloads it and drops the edit.
    v.presetBox.onPopupResult (3);
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), presetDrive);

    v.presetBox.onPopupResult (1001);
    EXPECT_EQ (proc->getUserPresetName(), "Mine");
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 2.5f);

    setValue (*proc, id::ampDrive, 9.0f);
    // A user preset picked again is also read back from its file, which undoes the drive of 9.
    v.presetBox.onPopupResult (1001);
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 2.5f);
}

TEST_F (ViewPresetMenu, AVanishedUserPresetDropsOutOfTheMenu)
{
    writePreset ("Gone", 2.5f);
    auto& v = makeView();
    // Program 1 is loaded first, so the test can show that the failed pick below leaves it alone.
    v.presetBox.onPopupResult (2);
    presetFolder().getChildFile ("Gone.gravelo").deleteFile();

    // The file for ID 1001 is gone. The pick loads nothing, the user list is read again and comes
    // back empty, and the selection stays on ID 2.
    v.presetBox.onPopupResult (1001);
    EXPECT_EQ (proc->getCurrentProgram(), 1);
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());
    EXPECT_TRUE (v.userPresetNames.isEmpty());
    EXPECT_EQ (v.presetBox.getSelectedId(), 2);
}

TEST_F (ViewPresetMenu, ShowPresetFolderCreatesAndRevealsItAndKeepsTheSelection)
{
    auto& v = makeView();
    juce::Array<juce::File> revealed;
    // The reveal is captured instead of opening a file browser. The fixture starts with no preset
    // folder, so this also shows that 901 creates the folder.
    v.revealFolder = [&revealed] (const juce::File& f) { revealed.add (f); };

    v.presetBox.onPopupResult (901);
    ASSERT_EQ (revealed.size(), 1);
    EXPECT_EQ (revealed[0], presetFolder());
    EXPECT_TRUE (presetFolder().isDirectory());
    // A command is not a preset, so the selection stays on ID 1.
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);
}

TEST_F (ViewPresetMenu, SteppingWrapsAroundFactoryAndUserPresets)
{
    writePreset ("A", 1.0f);
    writePreset ("B", 2.0f);
    auto& v = makeView();

    v.presetBox.onPopupResult (1002);
    ASSERT_EQ (proc->getUserPresetName(), "B");
    // triggerClick is delivered as a message, so the pump lets it run. Stepping past the last user
    // preset, B, wraps round to program 0.
    v.nextButton.triggerClick();
    viewtest::pump();
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);
    EXPECT_EQ (proc->getCurrentProgram(), 0);
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());

    v.prevButton.triggerClick();
    viewtest::pump();
    // Stepping back from the first factory preset wraps round to the last user preset.
    EXPECT_EQ (v.presetBox.getSelectedId(), 1002);
    EXPECT_EQ (proc->getUserPresetName(), "B");

    v.stepPreset (-1);
    EXPECT_EQ (proc->getUserPresetName(), "A");
    v.stepPreset (-1);
    // Stepping back from the first user preset, A, goes to the last factory program, 5.
    EXPECT_EQ (proc->getCurrentProgram(), 5);
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());
}

// A preset load is one step of the history, from the menu and from the arrows alike: Ctrl+Z
// brings back the preset before it as it was (its edits too), Ctrl+Shift+Z loads it again, and
// the edits made before stay behind it in order.
TEST_F (ViewPresetMenu, UndoTakesBackAPresetLoadWholeThenTheEditsBeforeIt)
{
    auto& v = makeView();
    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redo ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    const auto drive = [&] { return valueOf (*proc, id::ampDrive); };
    const auto comp = [&] { return valueOf (*proc, id::comp); };
    // Each edit is wrapped in a change gesture, as a knob drag would be, so that it counts as a
    // step of its own in the history.
    const auto editAsAGesture = [&] (const char* paramId, float value) {
        auto* p = proc->apvts.getParameter (paramId);
        p->beginChangeGesture();
        setValue (*proc, paramId, value);
        p->endChangeGesture();
    };
    writePreset ("Mine", 7.5f);
    v.rebuildPresetMenu();

    for (const bool byArrow : { false, true })
    {
        SCOPED_TRACE (byArrow ? "loaded with >" : "loaded from the menu");
        v.presetBox.onPopupResult (1); // Default
        editAsAGesture (id::comp, 6.0f);
        editAsAGesture (id::ampDrive, 3.0f);
        if (byArrow)
            v.stepPreset (+1); // Articulate Rock
        else
            v.presetBox.onPopupResult (6); // Scooper
        // The arrow steps from program 0 to program 1, while ID 6 is program 5.
        const int loaded = byArrow ? 1 : 5;
        ASSERT_EQ (proc->getCurrentProgram(), loaded);
        // The loaded drive is kept so the redos can be checked against it.
        const float loadedDrive = drive();
        viewtest::pump();

        ASSERT_TRUE (v.keyPressed (undo));
        EXPECT_EQ (proc->getCurrentProgram(), 0) << "the preset before, identity and values";
        EXPECT_FLOAT_EQ (drive(), 3.0f);
        EXPECT_FLOAT_EQ (comp(), 6.0f);
        EXPECT_TRUE (proc->isPresetModified()) << "Default with its edits, as it was";

        ASSERT_TRUE (v.keyPressed (undo));
        // The second undo takes back the drive edit, which shows Default's drive as 5.0, while the
        // comp edit stays.
        EXPECT_FLOAT_EQ (drive(), 5.0f) << "then the edit before the load";
        EXPECT_FLOAT_EQ (comp(), 6.0f);
        EXPECT_EQ (proc->getCurrentProgram(), 0);

        // The first redo brings back the drive edit and the second brings back the load, which
        // leaves nothing modified.
        ASSERT_TRUE (v.keyPressed (redo));
        ASSERT_TRUE (v.keyPressed (redo));
        EXPECT_EQ (proc->getCurrentProgram(), loaded) << "loaded again";
        EXPECT_FLOAT_EQ (drive(), loadedDrive);
        EXPECT_FALSE (proc->isPresetModified());
    }

    // A user preset comes back as itself, not as the factory preset behind it.
    v.presetBox.onPopupResult (1001);
    ASSERT_EQ (proc->getUserPresetName(), "Mine");
    // ID 3 is a factory preset loaded over the user preset; the undo must bring back "Mine" with
    // its drive of 7.5.
    v.presetBox.onPopupResult (3);
    ASSERT_TRUE (v.keyPressed (undo));
    EXPECT_EQ (proc->getUserPresetName(), "Mine");
    EXPECT_FLOAT_EQ (drive(), 7.5f);
    // The selection is checked only after the pump, so whatever the undo posted to the box has
    // run.
    viewtest::pump (80);
    EXPECT_EQ (v.presetBox.getSelectedId(), 1001);
}

// A long name no longer stretches the menu past the pedal: it is shortened in the middle, its
// beginning and end kept.
TEST_F (ViewPresetMenu, TheMenuStaysWithinThePedalAndLongNamesLoseTheirMiddle)
{
    // 123 characters, legal as a file name, about twice the pedal's width in the menu's font.
    const auto longName = "Slap " + juce::String::repeatedString ("WOMBAT ", 16) + "take 2";
    writePreset (longName, 2.0f);
    writePreset ("Short", 3.0f);
    auto& v = makeView();

    // What JUCE makes the menu's width of: each item's ideal width and the border either side.
    const int maxWidth = v.getWidth() - 2 * v.lookAndFeel.getPopupMenuBorderSize();
    // The text shown in the popup comes from menuForPopup. The box's own items keep the full
    // names, as the last check shows.
    const auto menu = v.presetBox.menuForPopup();
    juce::StringArray shown;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        shown.add (item.text);
        int w = 0, h = 0;
        // Every item that is not a separator must fit the cap at its ideal size.
        v.lookAndFeel.getIdealPopupMenuItemSize (item.text, false, v.presetBox.getHeight(), w, h);
        EXPECT_LE (w, maxWidth) << item.text;
    }
    const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);
    ASSERT_TRUE (shown.contains ("Short")) << "short names stay whole";
    EXPECT_FALSE (shown.contains (longName));
    // In the menu's order "Short" comes just before the long "Slap ..." name, so the shortened one
    // is the next item.
    const auto shortened = shown[shown.indexOf ("Short") + 1];
    EXPECT_TRUE (shortened.startsWith ("Slap WOMBAT WOMBAT")) << shortened;
    EXPECT_TRUE (shortened.endsWith ("take 2")) << shortened;
    EXPECT_TRUE (shortened.contains (ellipsis));
    int w = 0, h = 0;
    v.lookAndFeel.getIdealPopupMenuItemSize (shortened, false, v.presetBox.getHeight(), w, h);
    // The name must fill the width to within 20 pixels, so it is not cut more than it needs to be.
    EXPECT_GT (w, maxWidth - 20) << "as much of the name as fits";
    EXPECT_EQ (v.presetBox.getItemText (v.presetBox.indexOfItemId (1002)), longName) << "the box keeps the name";
}
