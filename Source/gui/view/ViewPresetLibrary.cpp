// The player's preset files from inside the pedal: rename (through the save dialog), delete to
// the trash, export and import through a file card drawn like the pedal, and ".gravelo" files
// dropped on it. What did not work is said where it happened: in the dialog's or the card's
// note, else in a note on the pedal that goes by itself.
#include "gui/view/VextromBassView.h"

#include "processor/PluginProcessor.h"
#include "processor/PresetTracking.h"
#include "processor/UserPresetFiles.h"

#include <memory>

namespace presets = gravelo::presets;

namespace
{
using SafeView = juce::Component::SafePointer<VextromBassView>;

constexpr int kNoteMaxWidth = 560;

// Files being imported one after another; a question about replacing a preset waits its turn.
struct ImportRun
{
    juce::Array<juce::File> files;
    int next = 0;
    juce::StringArray refusals;
};

void importOne (VextromBassView& view, ImportRun& run, const juce::File& file, bool replace)
{
    juce::String importedAs;
    const auto result = view.processor.importUserPreset (file, replace, importedAs);
    if (result.failed())
        run.refusals.add (result.getErrorMessage());
}

void importNext (SafeView safe, std::shared_ptr<ImportRun> run)
{
    if (safe == nullptr)
        return;
    auto& view = *safe;

    while (run->next < run->files.size())
    {
        const auto file = run->files[run->next++];
        if (! file.hasFileExtension (presets::kPresetExtension))
        {
            run->refusals.add (file.getFileName() + " is not a Gravelo preset: its name does not end in "
                               + presets::kPresetExtension + ".");
            continue;
        }

        // A preset whose name is taken asks as saving does; anything else is refused as read.
        const auto name = presets::importedName (file);
        const bool taken = name.isNotEmpty() && presets::presetFileIn (view.processor.getUserPresetFolder(), name).exists();
        if (taken && presets::readPresetXml (file) != nullptr && view.confirmReplace)
        {
            view.confirmReplace (name, [safe, run, file] (bool replace) {
                if (safe == nullptr)
                    return;
                if (replace)
                    importOne (*safe, *run, file, true);
                importNext (safe, run);
            });
            return;
        }
        importOne (view, *run, file, false);
    }

    view.rebuildPresetMenu();
    view.showNote (run->refusals.joinIntoString ("\n"));
}
} // namespace

void VextromBassView::runLibraryCommand (int itemId)
{
    if (itemId == presets::kRenamePresetId)
        showRenameDialog();
    else if (itemId == presets::kDeletePresetId)
        askToDeleteCurrent();
    else if (itemId == presets::kExportPresetId)
        showExportCard();
    else if (itemId == presets::kImportPresetId)
        showImportCard();
}

void VextromBassView::askToDeleteCurrent()
{
    const auto name = currentUserPreset();
    if (name.isEmpty() || ! confirmDelete)
        return;

    confirmDelete (name, [safe = SafeView (this), name] (bool yes) {
        if (safe == nullptr || ! yes)
            return;
        // The pedal then shows the last factory preset chosen, as when a file vanishes.
        const auto result = safe->processor.deleteUserPreset (name);
        safe->rebuildPresetMenu();
        if (result.failed())
            safe->showNote (result.getErrorMessage());
    });
}

void VextromBassView::showExportCard()
{
    const auto name = currentUserPreset();
    if (name.isEmpty())
        return;

    auto folder = exportFolder;
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    closeFileCard();
    makeOursTheDefaultLookAndFeel();
    auto card = std::make_unique<FileCard> (FileCard::Mode::save, "Export \"" + name + "\"", "Export",
                                            folder.getChildFile (name + presets::kPresetExtension),
                                            juce::String ("*") + presets::kPresetExtension);
    card->onChosen = [this] (const juce::Array<juce::File>& files) { exportTo (files.getFirst()); };
    openFileCard (std::move (card));
}

void VextromBassView::exportTo (const juce::File& chosen)
{
    const auto name = currentUserPreset();
    const auto file = chosen.hasFileExtension (presets::kPresetExtension) ? chosen : chosen.withFileExtension (presets::kPresetExtension);

    const auto write = [safe = SafeView (this), name, file] {
        if (safe == nullptr || safe->fileCard == nullptr)
            return;
        const auto result = safe->processor.exportUserPreset (name, file);
        if (result.failed())
        {
            safe->fileCard->setNote (result.getErrorMessage()); // another place can be tried
            return;
        }
        safe->exportFolder = file.getParentDirectory();
        safe->closeFileCard();
    };

    if (! file.exists())
    {
        write();
        return;
    }
    askFirst (replacePrompt, "Replace \"" + file.getFileName() + "\"?", "A file with that name already exists.", "Replace",
              [write] (bool yes) {
                  if (yes)
                      write();
              });
}

void VextromBassView::showImportCard()
{
    auto folder = importFolder;
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    closeFileCard();
    makeOursTheDefaultLookAndFeel();
    auto card = std::make_unique<FileCard> (FileCard::Mode::open, "Import presets", "Import", folder,
                                            juce::String ("*") + presets::kPresetExtension);
    card->onChosen = [this] (const juce::Array<juce::File>& files) {
        importFolder = files.getFirst().getParentDirectory();
        closeFileCard();
        // Not inside the card's click: questions and notes come from the message loop.
        juce::MessageManager::callAsync ([safe = SafeView (this), files] {
            if (safe != nullptr)
                safe->importPresets (files);
        });
    };
    openFileCard (std::move (card));
}

void VextromBassView::importPresets (const juce::Array<juce::File>& files)
{
    auto run = std::make_shared<ImportRun>();
    run->files = files;
    importNext (SafeView (this), run);
}

void VextromBassView::openFileCard (std::unique_ptr<FileCard> card)
{
    fileCard = std::move (card);
    auto& c = *fileCard;
    c.setLookAndFeel (&lookAndFeel);
    c.onClose = [safe = SafeView (this), safeCard = juce::Component::SafePointer<FileCard> (&c)] {
        // Never inside the card's own click.
        juce::MessageManager::callAsync ([safe, safeCard] {
            if (safe != nullptr && safeCard != nullptr)
                safe->closeFileCard();
        });
    };
    addAndMakeVisible (c);
    c.setBounds (getLocalBounds());
    takeKeyboardFocusInto (c);
}

void VextromBassView::makeOursTheDefaultLookAndFeel()
{
    // JUCE's browser sets its rows and name field in the default look-and-feel's typeface, made
    // as it is built: ours, with the typeface cache cleared, sets them in Jost too (as for the
    // audio card).
    if (savedDefaultLookAndFeel != nullptr)
        return;
    savedDefaultLookAndFeel = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    fileCardSetDefaultLookAndFeel = true;
}

void VextromBassView::closeFileCard()
{
    if (fileCard == nullptr)
        return;
    const bool hadFocus = fileCard->hasKeyboardFocus (true);
    // Hidden now, deleted from the message loop: this may run inside the card's own click.
    auto card = std::shared_ptr<FileCard> (fileCard.release());
    removeChildComponent (card.get());
    card->setLookAndFeel (nullptr);
    juce::MessageManager::callAsync ([card] {});
    if (hadFocus && presetBox.isShowing())
        presetBox.grabKeyboardFocus();

    if (fileCardSetDefaultLookAndFeel)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (savedDefaultLookAndFeel);
        savedDefaultLookAndFeel = nullptr;
        fileCardSetDefaultLookAndFeel = false;
        juce::Typeface::clearTypefaceCache();
    }
}

void VextromBassView::showNote (const juce::String& text)
{
    if (text.trim().isEmpty())
        return;
    if (pedalNote.getParentComponent() != this)
        addChildComponent (pedalNote);
    pedalNote.show (text, getLocalBounds().getCentre(), juce::jmin (kNoteMaxWidth, getWidth()));
}

bool VextromBassView::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (isCurrentlyBlockedByAnotherModalComponent())
        return false;
    for (const auto& f : files)
        if (juce::File (f).hasFileExtension (presets::kPresetExtension))
            return true;
    return false;
}

void VextromBassView::filesDropped (const juce::StringArray& files, int, int)
{
    juce::Array<juce::File> dropped;
    for (const auto& f : files)
        dropped.add (juce::File (f));
    importPresets (dropped);
}
