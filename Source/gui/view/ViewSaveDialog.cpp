// The save dialog and its replace prompt, both drawn by the pedal's look-and-feel inside the
// pedal (so they scale with it). The dialog opens with the keyboard in its name field, the name
// selected, and says in one line what will become of a name that cannot be a file name.
#include "gui/view/VextromBassView.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/widgets/FieldKeys.h"
#include "processor/PluginProcessor.h"

namespace
{
using SafeView = juce::Component::SafePointer<VextromBassView>;

constexpr int kNoteWidth = 260, kNoteHeight = 18;

// The name a typed text is saved under: trimmed, without what a file name cannot hold; empty
// when no letter or digit is left.
juce::String fileNameFor (const juce::String& typed)
{
    return gravelo::presets::legalPresetName (typed);
}

// What the note under the name field says about a typed name; empty when it is fine.
juce::String noteFor (const juce::String& typed)
{
    const auto trimmed = typed.trim();
    const auto name = fileNameFor (typed);

    if (trimmed.isEmpty())
        return "Type a name for the preset.";
    if (name.isEmpty())
        return "Type a name with letters or digits.";
    if (name != trimmed)
        return "Will be saved as \"" + name + "\".";
    return {};
}

juce::Button* buttonIn (juce::AlertWindow& dialog, const juce::String& text)
{
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// A dialog shown inside the view, modal, keeping Tab among its own fields and buttons.
void showInside (VextromBassView& view, juce::AlertWindow& dialog, std::function<void (int)> finished)
{
    dialog.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // A JUCE alert window starts as a window of its own: shown before it is the view's child,
    // it would map that window for a moment and take the X input focus there, which then falls
    // to another window (the screen's, or the host's) while JUCE still counts the name field as
    // focused, and no key reaches the pedal. Inside the view, it asks for the pedal's window.
    view.addChildComponent (dialog);
    dialog.setVisible (true);
    dialog.setCentrePosition (view.getLocalBounds().getCentre());
    dialog.enterModalState (true, juce::ModalCallbackFunction::create (std::move (finished)));
}
} // namespace

void VextromBassView::showSavePresetDialog()
{
    renamingPreset = {};
    const auto& current = processor.getUserPresetName();
    openSaveDialog (current.isEmpty() ? juce::String ("My preset") : current);
}

void VextromBassView::showRenameDialog()
{
    renamingPreset = currentUserPreset();
    if (renamingPreset.isNotEmpty())
        openSaveDialog (renamingPreset);
}

void VextromBassView::openSaveDialog (const juce::String& name, const juce::String& note)
{
    const bool renaming = renamingPreset.isNotEmpty();
    const juce::String action (renaming ? "Rename" : "Save");
    deleteLater (std::move (saveDialog));
    saveDialog = std::make_unique<juce::AlertWindow> (renaming ? "Rename preset" : "Save preset",
                                                      renaming ? "A new name for \"" + renamingPreset + "\"."
                                                               : juce::String ("Stores everything except Input and Output."),
                                                      juce::MessageBoxIconType::NoIcon);
    auto& dialog = *saveDialog;
    dialog.setLookAndFeel (&lookAndFeel);

    dialog.addTextEditor ("name", name, "Name");
    auto* editor = dialog.getTextEditor ("name");
    editor->setFont (Fonts::medium (15.0f));
    editor->applyFontToAllText (Fonts::medium (15.0f));
    // JUCE puts a dialog's buttons first in Tab order; the field comes first here.
    editor->setExplicitFocusOrder (1);
    editor->onTextChange = [this] { updateSaveDialogNote(); };
    FieldKeys::attachTo (dialog);

    saveDialogNote.setFont (Fonts::medium (13.0f));
    saveDialogNote.setColour (juce::Label::textColourId, Colours_::comp); // the dialog is dark in both themes
    saveDialogNote.setBorderSize ({});
    saveDialogNote.setSize (kNoteWidth, kNoteHeight);
    saveDialogNote.setText (note, juce::dontSendNotification); // why the last try did not work
    if (note.isEmpty())
        updateSaveDialogNote();
    saveDialogNote.fitHeightToText();
    dialog.addCustomComponent (&saveDialogNote);

    dialog.addButton (action, 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // A name that cannot be saved keeps the dialog open, its note saying why.
    if (auto* save = buttonIn (dialog, action))
        save->onClick = [this] {
            if (saveDialog == nullptr)
                return;
            if (fileNameFor (saveDialog->getTextEditorContents ("name")).isEmpty())
            {
                if (auto* field = saveDialog->getTextEditor ("name"); field != nullptr && field->isShowing())
                    field->grabKeyboardFocus();
                return;
            }
            saveDialog->exitModalState (1);
        };

    showInside (*this, dialog, [safe = SafeView (this)] (int result) {
        if (safe != nullptr)
            safe->saveDialogFinished (result);
    });

    // Typing replaces the name at once: the field has the keyboard with all its text selected.
    if (editor->isShowing())
        editor->grabKeyboardFocus();
    editor->selectAll();
}

void VextromBassView::updateSaveDialogNote()
{
    if (saveDialog == nullptr)
        return;
    saveDialogNote.setText (noteFor (saveDialog->getTextEditorContents ("name")), juce::dontSendNotification);
    // The whole name shows, over more lines if need be: the dialog makes room for them.
    if (saveDialogNote.fitHeightToText() && saveDialogNote.getParentComponent() == saveDialog.get())
    {
        saveDialog->removeCustomComponent (0);
        saveDialog->addCustomComponent (&saveDialogNote);
    }
}

void VextromBassView::saveDialogFinished (int result)
{
    if (saveDialog == nullptr)
        return;

    const auto typed = saveDialog->getTextEditorContents ("name");
    const auto name = fileNameFor (typed);
    deleteLater (std::move (saveDialog));

    if (result != 1 || name.isEmpty())
    {
        renamingPreset = {};
        return;
    }
    if (renamingPreset.isNotEmpty())
    {
        renameFinished (typed);
        return;
    }

    const auto save = [safe = SafeView (this), name] {
        if (safe != nullptr && safe->processor.saveUserPreset (name))
            safe->rebuildPresetMenu();
    };

    if (! processor.getUserPresetNames().contains (name))
    {
        save();
        return;
    }

    // "Cancel" goes back to the name field with the name as it was typed.
    confirmReplace (name, [safe = SafeView (this), save, typed] (bool replace) {
        if (replace)
            save();
        else if (safe != nullptr)
            safe->openSaveDialog (typed);
    });
}

void VextromBassView::renameFinished (const juce::String& typed)
{
    const auto from = renamingPreset;
    const auto name = fileNameFor (typed);
    if (name == from)
    {
        renamingPreset = {};
        return;
    }

    // A rename that did not go through comes back to the name field, the reason in its note.
    const auto rename = [safe = SafeView (this), from, typed] (bool replace) {
        if (safe == nullptr)
            return;
        const auto result = safe->processor.renameUserPreset (from, typed, replace);
        if (result.failed())
        {
            safe->renamingPreset = from;
            safe->openSaveDialog (typed, result.getErrorMessage());
            return;
        }
        safe->renamingPreset = {};
        safe->rebuildPresetMenu();
    };

    if (! processor.getUserPresetNames().contains (name))
    {
        rename (false);
        return;
    }

    confirmReplace (name, [safe = SafeView (this), rename, from, typed] (bool replace) {
        if (replace)
            rename (true);
        else if (safe != nullptr)
        {
            safe->renamingPreset = from;
            safe->openSaveDialog (typed);
        }
    });
}

void VextromBassView::askToReplace (const juce::String& name, std::function<void (bool)> answer)
{
    askFirst (replacePrompt, "Replace \"" + name + "\"?", "A preset with that name already exists.", "Replace", std::move (answer));
}

void VextromBassView::askFirst (std::unique_ptr<juce::AlertWindow>& slot, const juce::String& title, const juce::String& message,
                                const juce::String& yes, std::function<void (bool)> answer)
{
    deleteLater (std::move (slot));
    slot = std::make_unique<juce::AlertWindow> (title, message, juce::MessageBoxIconType::NoIcon);
    auto& prompt = *slot;
    prompt.setLookAndFeel (&lookAndFeel);
    prompt.addButton (yes, 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    showInside (*this, prompt, [safe = SafeView (this), which = &slot, answer] (int result) {
        if (safe == nullptr)
            return;
        safe->deleteLater (std::move (*which));
        answer (result == 1);
    });
}

void VextromBassView::deleteLater (std::unique_ptr<juce::AlertWindow> dialog)
{
    // Never from inside the dialog's own callback: hidden now, deleted from the message loop.
    if (dialog == nullptr)
        return;

    dialog->setVisible (false);
    finishedDialogs.push_back (std::move (dialog));
    juce::MessageManager::callAsync ([safe = SafeView (this)] {
        if (safe != nullptr)
            safe->finishedDialogs.clear();
    });
}
