// The preset selector: its menu, what a pick does and stepping with "<" and ">" (the save
// dialog is ViewSaveDialog.cpp, rename, delete, export, import and drops ViewPresetLibrary.cpp).
// Files and preset identity are the processor's.
#include "gui/view/VextromBassView.h"

#include "processor/PluginProcessor.h"
#include "processor/PresetTracking.h"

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
    // What can be done to a file goes with the current user preset.
    if (currentUserPreset().isNotEmpty())
    {
        presetBox.addItem ("Rename...", presets::kRenamePresetId);
        presetBox.addItem ("Delete", presets::kDeletePresetId);
        presetBox.addItem ("Export...", presets::kExportPresetId);
    }
    presetBox.addItem ("Import...", presets::kImportPresetId);
    presetBox.addItem ("Show preset folder", presets::kShowFolderId);

    const int current = presetIdForCurrent();
    if (presetBox.getSelectedId() != current)
        presetBox.setSelectedId (current, juce::dontSendNotification);
}

int VextromBassView::presetIdForCurrent() const
{
    return presets::presetIdForCurrent (processor.getUserPresetName(), userPresetNames, processor.getCurrentProgram());
}

juce::String VextromBassView::currentUserPreset() const
{
    const int id = presetIdForCurrent();
    return id >= presets::kUserIdBase ? userPresetNames[id - presets::kUserIdBase] : juce::String();
}

void VextromBassView::onPresetChosen()
{
    const int id = presetBox.getSelectedId();

    // Commands are not presets: the box goes back to showing the current one.
    const auto showCurrent = [this] {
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
    else if (presets::isPresetCommand (id))
    {
        showCurrent(); // a file command picked another way than from the popup
        runLibraryCommand (id);
    }
    else if (id >= presets::kUserIdBase)
    {
        history.recordPresetLoad ([this, id] { loadUserPreset (id - presets::kUserIdBase); });
    }
    else if (id >= presets::kFactoryIdBase && id <= presets::kLastFactoryId)
    {
        history.recordPresetLoad ([this, id] { processor.setCurrentProgram (id - presets::kFactoryIdBase); });
    }
}

void VextromBassView::onPopupResult (int itemId)
{
    const bool isCommand = presets::isPresetCommand (itemId);

    // The file commands act on the current preset and select nothing.
    if (isCommand && itemId != presets::kSavePresetId && itemId != presets::kShowFolderId)
    {
        runLibraryCommand (itemId);
        return;
    }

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
    // Steps through the folder as it is now: files copied in are reached, deleted ones skipped.
    rebuildPresetMenu();
    const int id = presets::stepPresetId (presetIdForCurrent(), processor.getNumPrograms(), userPresetNames.size(), delta);
    presetBox.setSelectedId (id, juce::sendNotificationSync);
}
