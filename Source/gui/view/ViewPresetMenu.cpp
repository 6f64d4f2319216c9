// The preset selector: its menu, what a pick does, stepping with "<" and ">", and the save
// dialog with its replace confirmation. Files and preset identity are the processor's.
#include "gui/view/VextromBassView.h"

#include "gui/Fonts.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PresetTracking.h"

namespace presets = gravelo::presets;

void VextromBassView::rebuildPresetMenu()
{
    userPresetNames = processor.getUserPresetNames();

    presetBox.clear (juce::dontSendNotification);
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        presetBox.addItem (processor.getProgramName (i), presets::kFactoryIdBase + i);

    if (! userPresetNames.isEmpty())
    {
        presetBox.addSeparator();
        presetBox.addSectionHeading ("MY PRESETS");
        for (int i = 0; i < userPresetNames.size(); ++i)
            presetBox.addItem (userPresetNames[i], presets::kUserIdBase + i);
    }

    presetBox.addSeparator();
    presetBox.addItem ("Save preset...", presets::kSavePresetId);
    presetBox.addItem ("Show preset folder", presets::kShowFolderId);

    const int current = presetIdForCurrent();
    if (presetBox.getSelectedId() != current)
        presetBox.setSelectedId (current, juce::dontSendNotification);
}

int VextromBassView::presetIdForCurrent() const
{
    return presets::presetIdForCurrent (processor.getUserPresetName(), userPresetNames, processor.getCurrentProgram());
}

void VextromBassView::onPresetChosen()
{
    const int id = presetBox.getSelectedId();

    // Commands are not presets: the box goes back to showing the current one.
    const auto showCurrent = [this]
    {
        const int current = presetIdForCurrent();
        if (presetBox.getSelectedId() != current)
            presetBox.setSelectedId (current, juce::dontSendNotification);
    };

    if (id == presets::kShowFolderId)
    {
        showCurrent();
        const auto folder = processor.getUserPresetFolder();
        folder.createDirectory();
        if (folder.isDirectory() && revealFolder)
            revealFolder (folder);
    }
    else if (id == presets::kSavePresetId)
    {
        showCurrent();
        showSavePresetDialog();
    }
    else if (id >= presets::kUserIdBase)
    {
        loadUserPreset (id - presets::kUserIdBase);
    }
    else if (id >= presets::kFactoryIdBase && id <= presets::kLastFactoryId)
    {
        processor.setCurrentProgram (id - presets::kFactoryIdBase);
    }
}

void VextromBassView::onPopupResult (int itemId)
{
    const bool isCommand = itemId == presets::kSavePresetId || itemId == presets::kShowFolderId;

    // Picking the current preset again reloads it, although the selection does not change.
    if (! isCommand && itemId > 0 && itemId == presetBox.getSelectedId())
    {
        if (presetBox.onChange)
            presetBox.onChange();
    }
    else
    {
        presetBox.setSelectedId (itemId, juce::sendNotificationSync);
    }
}

void VextromBassView::loadUserPreset (int index)
{
    // A vanished or broken file is dropped from the menu; the current preset stays current.
    if (! processor.loadUserPreset (userPresetNames[index]))
        rebuildPresetMenu();
}

void VextromBassView::stepPreset (int delta)
{
    const int id = presets::stepPresetId (presetIdForCurrent(), processor.getNumPrograms(), userPresetNames.size(), delta);
    presetBox.setSelectedId (id, juce::sendNotificationSync);
}

//==============================================================================
void VextromBassView::showSavePresetDialog()
{
    const auto& current = processor.getUserPresetName();

    saveDialog = std::make_unique<juce::AlertWindow> ("Save preset", "Stores everything except Input and Output.",
                                                      juce::MessageBoxIconType::NoIcon);
    saveDialog->setLookAndFeel (&lookAndFeel);
    saveDialog->addTextEditor ("name", current.isEmpty() ? juce::String ("My preset") : current, "Name");
    if (auto* editor = saveDialog->getTextEditor ("name"))
    {
        editor->setFont (Fonts::medium (15.0f));
        editor->applyFontToAllText (Fonts::medium (15.0f));
        editor->selectAll();
    }
    saveDialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    saveDialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // A child of the pedal, so it scales with it.
    addAndMakeVisible (*saveDialog);
    saveDialog->setCentrePosition (getLocalBounds().getCentre());
    saveDialog->enterModalState (true, juce::ModalCallbackFunction::create ([safe = juce::Component::SafePointer<VextromBassView> (this)] (int result)
    {
        if (safe != nullptr)
            safe->saveDialogFinished (result);
    }));
}

void VextromBassView::saveDialogFinished (int result)
{
    if (saveDialog == nullptr)
        return;

    juce::String name;
    if (auto* editor = saveDialog->getTextEditor ("name"))
        name = juce::File::createLegalFileName (editor->getText().trim());

    // Not from inside the dialog's own callback.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<VextromBassView> (this)]
    {
        if (safe != nullptr)
            safe->saveDialog.reset();
    });

    if (result != 1 || name.isEmpty())
        return;

    const auto save = [safe = juce::Component::SafePointer<VextromBassView> (this), name]
    {
        if (safe != nullptr && safe->processor.saveUserPreset (name))
            safe->rebuildPresetMenu();
    };

    if (! processor.getUserPresetNames().contains (name))
    {
        save();
        return;
    }

    confirmReplace (name, [save] (bool replace)
    {
        if (replace)
            save();
    });
}

void VextromBassView::askToReplace (const juce::String& name, std::function<void (bool)> answer)
{
    const auto options = juce::MessageBoxOptions()
                             .withTitle ("Replace \"" + name + "\"?")
                             .withMessage ("A preset with that name already exists.")
                             .withButton ("Replace")
                             .withButton ("Cancel")
                             .withAssociatedComponent (this);

    juce::AlertWindow::showAsync (options, [answer] (int result) { answer (result == 1); });
}
