// The save dialog: the name field has the keyboard, a name that cannot be a file name is
// explained, and an existing preset is replaced only after the themed prompt says so.
#include "ViewTestSupport.h"

#include "processor/Parameters.h"

namespace
{
namespace id = gravelo::params::id;
using gravelo::test::presetFolder;
using gravelo::test::setValue;
using viewtest::focused;
using viewtest::press;
using K = juce::KeyPress;

void writePreset (const juce::String& name, float drive)
{
    gravelo::test::writeText (presetFolder().getChildFile (name + ".gravelo"),
                              "<GRAVELO_PRESET name=\"" + name + "\"><PARAM id=\"ampDrive\" value=\"" + juce::String (drive)
                                  + "\"/></GRAVELO_PRESET>");
}

// Types text as the window system delivers each key to the focused component.
void type (juce::Component& window, const juce::String& text)
{
    for (auto c : text)
        press (window, K ((int) c, {}, c));
}

juce::Array<juce::File> presetFiles()
{
    return presetFolder().findChildFiles (juce::File::findFiles, false, "*.gravelo");
}
} // namespace

class ViewSaveDialog : public viewtest::ViewTest
{
protected:
    // Types a name into the open save dialog and presses a button (1 Save, 0 Cancel).
    void finishSaveDialog (const juce::String& name, int button, bool goesAway = true)
    {
        ASSERT_NE (view->saveDialog, nullptr);
        auto* editor = view->saveDialog->getTextEditor ("name");
        ASSERT_NE (editor, nullptr);
        editor->setText (name);
        view->saveDialog->exitModalState (button);
        viewtest::pump (50);
        if (goesAway)
        {
            EXPECT_EQ (view->saveDialog, nullptr) << "the dialog goes away afterwards";
        }
    }

    // The pedal on the desktop with the save dialog open from its menu.
    juce::TextEditor& openFromTheMenu()
    {
        auto& v = makeView();
        viewtest::showOnDesktop (v);
        v.presetBox.onPopupResult (900);
        viewtest::pump();
        return *v.saveDialog->getTextEditor ("name");
    }
};

TEST_F (ViewSaveDialog, SaveDialogStoresANewPresetAndSelectsIt)
{
    auto& v = makeView();
    v.presetBox.onPopupResult (900);
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);
    EXPECT_EQ (v.saveDialog->getParentComponent(), &v);
    EXPECT_EQ (v.saveDialog->getTextEditorContents ("name"), "My preset");

    finishSaveDialog ("  Slap/Tone ", 1);
    EXPECT_TRUE (presetFolder().getChildFile ("SlapTone.gravelo").existsAsFile());
    EXPECT_EQ (proc->getUserPresetName(), "SlapTone");
    EXPECT_EQ (v.presetBox.getSelectedId(), 1001);
    EXPECT_EQ (v.presetBox.getText(), "SlapTone");

    // The next dialog offers the current name.
    v.showSavePresetDialog();
    EXPECT_EQ (v.saveDialog->getTextEditorContents ("name"), "SlapTone");
    finishSaveDialog ("SlapTone", 0);
}

TEST_F (ViewSaveDialog, CancelAndIllegalNamesSaveNothing)
{
    auto& v = makeView();
    for (auto [name, button] : { std::pair<const char*, int> { "Fine", 0 }, { "???", 1 }, { "   ", 1 } })
    {
        v.showSavePresetDialog();
        finishSaveDialog (name, button);
    }
    EXPECT_FALSE (presetFolder().exists() && presetFolder().getNumberOfChildFiles (juce::File::findFiles) > 0);
    EXPECT_TRUE (proc->getUserPresetName().isEmpty());
}

TEST_F (ViewSaveDialog, SavingOverAnExistingPresetAsksFirst)
{
    writePreset ("Mine", 2.5f);
    const auto file = presetFolder().getChildFile ("Mine.gravelo");
    const auto original = file.loadFileAsString();
    auto& v = makeView();
    setValue (*proc, id::ampDrive, 7.0f);

    juce::StringArray asked;
    bool answer = false;
    v.confirmReplace = [&] (const juce::String& name, std::function<void (bool)> reply) {
        asked.add (name);
        reply (answer);
    };

    v.showSavePresetDialog();
    finishSaveDialog ("Mine", 1, false);
    EXPECT_EQ (asked, juce::StringArray ("Mine"));
    EXPECT_EQ (file.loadFileAsString(), original) << "Cancel leaves the file untouched";
    ASSERT_NE (v.saveDialog, nullptr) << "and goes back to the name";
    EXPECT_EQ (v.saveDialog->getTextEditorContents ("name"), "Mine");
    finishSaveDialog ("Mine", 0);

    answer = true;
    v.showSavePresetDialog();
    finishSaveDialog ("Mine", 1);
    EXPECT_EQ (asked.size(), 2);
    EXPECT_TRUE (file.loadFileAsString().contains ("value=\"7.0\"")) << file.loadFileAsString();
    EXPECT_EQ (v.presetBox.getSelectedId(), 1001);

    // Only an exact match asks.
    v.showSavePresetDialog();
    finishSaveDialog ("mine", 1);
    EXPECT_EQ (asked.size(), 2);
}

TEST_F (ViewSaveDialog, TheNameFieldHasTheKeyboardWithItsNameSelectedSoTypingReplacesIt)
{
    auto& field = openFromTheMenu();
    auto& v = *view;

    EXPECT_EQ (focused(), &field);
    EXPECT_EQ (field.getText(), "My preset");
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, 9));

    type (v, "Fat Finger");
    EXPECT_EQ (field.getText(), "Fat Finger");
    press (v, K (K::returnKey));
    viewtest::pump (50);

    EXPECT_EQ (v.saveDialog, nullptr);
    EXPECT_TRUE (presetFolder().getChildFile ("Fat Finger.gravelo").existsAsFile());
    EXPECT_EQ (proc->getUserPresetName(), "Fat Finger");

    // Tab goes from the field to the dialog's buttons and back, never to the pedal below.
    v.showSavePresetDialog();
    auto& again = *v.saveDialog->getTextEditor ("name");
    EXPECT_EQ (focused(), &again);
    EXPECT_EQ (again.getHighlightedRegion(), juce::Range<int> (0, 10)) << "the current preset's name, all of it";
    juce::StringArray stops;
    for (int i = 0; i < 3; ++i)
    {
        press (v, K (K::tabKey));
        stops.add (focused() == &again ? "field" : focused()->getName());
    }
    EXPECT_EQ (stops, juce::StringArray ("Save", "Cancel", "field"));
    press (v, K (K::escapeKey));
    viewtest::pump (50);
    EXPECT_EQ (v.saveDialog, nullptr);
}

// A click on "Save preset..." gives the X input focus to the menu's own window, which is gone
// when the dialog opens: the pedal's window must take the focus back (or no key reaches the
// pedal), and the name field must keep the keyboard, which JUCE gives back to the preset box
// that had it before the menu once the window hears it has the focus again.
TEST_F (ViewSaveDialog, TheNameFieldGetsTheKeysAfterAClickInThePresetMenu)
{
    const struct
    {
        viewtest::KeysCome keys;
        const char* typed;
        const char* saved;
    } cases[] = {
        { viewtest::KeysCome::afterTheFocusEvent, "Slap / Funk: 2", "Slap  Funk 2" },
        { viewtest::KeysCome::withTheFocusEvent, "Fat Finger", "Fat Finger" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (viewtest::describe (c.keys));
        auto& v = makeView(); // a window of its own each time
        viewtest::showOnDesktop (v);
        v.presetBox.grabKeyboardFocus(); // the click that opened the menu
        viewtest::settleFocus (v);
        ASSERT_TRUE (v.getPeer()->isFocused());
        {
            viewtest::OtherWindow menu;
            menu.takeFocus();
            ASSERT_FALSE (v.getPeer()->isFocused());
            ASSERT_EQ (focused(), nullptr);
        }

        v.presetBox.onPopupResult (900);
        viewtest::pump (20);
        ASSERT_NE (v.saveDialog, nullptr);
        auto* field = v.saveDialog->getTextEditor ("name");
        EXPECT_TRUE (v.getPeer()->isFocused()) << "the pedal's window has the X input focus";
        viewtest::focusComesBack (v, c.keys);
        if (c.keys == viewtest::KeysCome::afterTheFocusEvent)
        {
            EXPECT_EQ (focused(), field);
        }

        type (v, c.typed);
        press (v, K (K::returnKey));
        viewtest::pump (50);
        EXPECT_EQ (v.saveDialog, nullptr);
        EXPECT_EQ (proc->getUserPresetName(), c.saved);
        EXPECT_TRUE (presetFolder().getChildFile (c.saved + juce::String (".gravelo")).existsAsFile());
    }
}

TEST_F (ViewSaveDialog, ANameThatCannotBeAFileNameIsExplainedInOneLine)
{
    auto& field = openFromTheMenu();
    auto& v = *view;

    const struct
    {
        const char* typed;
        const char* note;
    } cases[] = {
        { "Fat Finger", "" },
        { "  Fat Finger  ", "" }, // blanks round a name are just dropped
        { "AC/DC: Back?", "Will be saved as \"ACDC Back\"." },
        { "Slap/Tone", "Will be saved as \"SlapTone\"." },
        { "", "Type a name for the preset." },
        { "   ", "Type a name for the preset." },
        { "???", "Type a name with letters or digits." },
        { ". - !", "Type a name with letters or digits." }, // legal as a file name, but names nothing
        { "..", "Type a name with letters or digits." },
    };

    for (const auto& c : cases)
    {
        field.setText (c.typed);
        viewtest::pump (10);
        EXPECT_EQ (v.saveDialogNote.getText(), c.note) << "typed \"" << c.typed << "\"";
        EXPECT_TRUE (v.saveDialogNote.isShowing());
    }

    // Save with no usable name keeps the dialog open, with the note and the text, and saves nothing.
    press (v, K (K::returnKey));
    viewtest::pump (50);
    ASSERT_NE (v.saveDialog, nullptr);
    EXPECT_TRUE (v.saveDialog->isCurrentlyModal());
    EXPECT_EQ (focused(), &field);
    EXPECT_EQ (field.getText(), "..");
    EXPECT_EQ (v.saveDialogNote.getText(), "Type a name with letters or digits.");
    EXPECT_TRUE (presetFiles().isEmpty());

    // A name that had to change is stored as the note said.
    field.setText ("AC/DC: Back?");
    press (v, K (K::returnKey));
    viewtest::pump (50);
    EXPECT_EQ (v.saveDialog, nullptr);
    EXPECT_EQ (presetFiles(), juce::Array<juce::File> (presetFolder().getChildFile ("ACDC Back.gravelo")));
}

TEST_F (ViewSaveDialog, TheReplacePromptIsThePedalsOwnAndCancelGoesBackToTheName)
{
    writePreset ("Mine", 2.5f);
    const auto file = presetFolder().getChildFile ("Mine.gravelo");
    const auto original = file.loadFileAsString();
    auto& field = openFromTheMenu();
    auto& v = *view;
    setValue (*proc, id::ampDrive, 7.0f);

    field.setText (" Mine");
    press (v, K (K::returnKey));
    viewtest::pump (50);

    ASSERT_NE (v.replacePrompt, nullptr);
    auto& prompt = *v.replacePrompt;
    EXPECT_EQ (prompt.getName(), "Replace \"Mine\"?");
    EXPECT_EQ (prompt.getParentComponent(), &v) << "inside the pedal, scaled with it";
    EXPECT_EQ (&prompt.getLookAndFeel(), &v.lookAndFeel);
    EXPECT_EQ (prompt.getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_TRUE (prompt.isCurrentlyModal());
    EXPECT_EQ (v.saveDialog, nullptr);

    press (v, K (K::escapeKey));
    viewtest::pump (50);
    EXPECT_EQ (v.replacePrompt, nullptr);
    EXPECT_EQ (file.loadFileAsString(), original);
    ASSERT_NE (v.saveDialog, nullptr) << "Cancel goes back to the name field";
    auto& back = *v.saveDialog->getTextEditor ("name");
    EXPECT_EQ (back.getText(), " Mine") << "as typed";
    EXPECT_EQ (focused(), &back);
    EXPECT_EQ (back.getHighlightedRegion(), juce::Range<int> (0, 5));

    press (v, K (K::returnKey));
    viewtest::pump (50);
    ASSERT_NE (v.replacePrompt, nullptr);
    press (v, K (K::returnKey)); // "Replace"
    viewtest::pump (50);
    EXPECT_EQ (v.replacePrompt, nullptr);
    EXPECT_EQ (v.saveDialog, nullptr);
    EXPECT_TRUE (file.loadFileAsString().contains ("value=\"7.0\"")) << file.loadFileAsString();
    EXPECT_EQ (v.presetBox.getSelectedId(), 1001);
}

// A long name: the note shows the whole name as it will be saved (cut where file names are cut),
// over as many lines as it takes, and the dialog grows to hold them.
TEST_F (ViewSaveDialog, TheNoteShowsALongNameWholeAsItWillBeSaved)
{
    auto& field = openFromTheMenu();
    auto& v = *view;
    const auto oneLine = v.saveDialogNote.getHeight();
    const auto dialogHeight = v.saveDialog->getHeight();

    const auto typed = "Slap: " + juce::String::repeatedString ("thumb ", 24) + "end";
    field.setText (typed);
    viewtest::pump (10);
    const auto saved = juce::File::createLegalFileName (typed.trim());
    ASSERT_LT (saved.length(), typed.length() - 1) << "cut to a file name's length";

    EXPECT_EQ (v.saveDialogNote.getText(), "Will be saved as \"" + saved + "\".");
    const auto lines = v.saveDialogNote.wrappedLines ((float) v.saveDialogNote.getWidth());
    EXPECT_GT (lines.size(), 2);
    EXPECT_EQ (lines.joinIntoString (" "), v.saveDialogNote.getText()) << "every word shown, none cut";
    for (const auto& line : lines)
        EXPECT_LE (v.saveDialogNote.getFont().getStringWidthFloat (line), (float) v.saveDialogNote.getWidth()) << line;
    EXPECT_EQ (v.saveDialogNote.getHeight(), oneLine * lines.size());
    EXPECT_GT (v.saveDialog->getHeight(), dialogHeight) << "room made for the lines";
    EXPECT_TRUE (v.saveDialog->getLocalBounds().contains (v.saveDialogNote.getBounds()));

    // A word longer than a line is broken inside, never dropped.
    field.setText ("/" + juce::String::repeatedString ("x", 100));
    viewtest::pump (10);
    const auto longWord = v.saveDialogNote.wrappedLines ((float) v.saveDialogNote.getWidth());
    EXPECT_GT (longWord.size(), 1);
    EXPECT_EQ (longWord.joinIntoString ({}).removeCharacters (" "), v.saveDialogNote.getText().removeCharacters (" "));
    for (const auto& line : longWord)
        EXPECT_LE (v.saveDialogNote.getFont().getStringWidthFloat (line), (float) v.saveDialogNote.getWidth()) << line;

    // Back to a short name, back to one line.
    field.setText ("Fine");
    viewtest::pump (10);
    EXPECT_EQ (v.saveDialogNote.getHeight(), oneLine);
    EXPECT_EQ (v.saveDialog->getHeight(), dialogHeight);
    press (v, K (K::escapeKey));
    viewtest::pump (50);
}
