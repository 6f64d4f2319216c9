// Loading and forgetting a cabinet impulse response: the file chooser, and the note that says
// why a file was refused (CAB's menu is built with the other controls' menus, ViewMidiLearn.cpp).
#include "gui/view/VextromBassView.h"

#include "gui/lookandfeel/Theme.h"
#include "gui/panels/SettingsPanel.h"
#include "processor/PluginProcessor.h"

namespace
{
using SafeView = juce::Component::SafePointer<VextromBassView>;

constexpr const char* kFilePatterns = "*.wav;*.wave;*.aif;*.aiff;*.flac";

// Where the chooser opens: where the last response came from, for as long as the program runs.
juce::File& lastFolder()
{
    static juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return folder;
}
} // namespace

void VextromBassView::chooseCabinetIr()
{
    if (chooseCabinetIrFile)
        chooseCabinetIrFile ([safe = SafeView (this)] (const juce::File& file) {
            if (safe != nullptr)
                safe->loadCabinetIr (file);
        });
}

void VextromBassView::launchCabinetIrChooser (std::function<void (const juce::File&)> chosen)
{
    // With the pedal as its parent, JUCE's own chooser opens inside the pedal, drawn by its
    // look-and-feel and scaled with it; a system dialog (zenity, kdialog) opens as it does.
    cabinetIrChooser = std::make_unique<juce::FileChooser> ("Load cabinet IR", lastFolder(), kFilePatterns, true, false, this);
    cabinetIrChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                   [chosen = std::move (chosen), safe = SafeView (this)] (const juce::FileChooser& chooser) {
                                       if (safe != nullptr)
                                           safe->repaint(); // the pedal's shade comes back
                                       const auto file = chooser.getResult();
                                       if (file == juce::File())
                                           return; // cancelled
                                       lastFolder() = file.getParentDirectory();
                                       chosen (file);
                                   });

    // JUCE builds the dialog, and takes its colours, before the dialog joins the pedal: it takes
    // them again from the pedal's look-and-feel, and the card's paper as its fill.
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (child))
        {
            box->setBackgroundColour (Theme::windowFill());
            box->sendLookAndFeelChange();
        }
    repaint(); // without the pedal's shade while it is open
}

void VextromBassView::loadCabinetIr (const juce::File& file)
{
    const auto result = processor.loadCabinetIr (file);
    showCabinetIrState();

    const auto note = result.failed() ? result.getErrorMessage() : juce::String();
    if (auto* panel = settingsPanel.get())
    {
        panel->showCabinetIrNote (note);
        return;
    }

    if (note.isEmpty())
        return;

    deleteLater (std::move (cabinetIrNote));
    cabinetIrNote = std::make_unique<juce::AlertWindow> ("Cabinet IR not loaded", note, juce::MessageBoxIconType::NoIcon);
    auto& dialog = *cabinetIrNote;
    dialog.setLookAndFeel (&lookAndFeel);
    dialog.addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    dialog.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // Inside the pedal, as the save dialog is: it scales with it and keeps the pedal's window.
    addChildComponent (dialog);
    dialog.setVisible (true);
    dialog.setCentrePosition (getLocalBounds().getCentre());
    dialog.enterModalState (true, juce::ModalCallbackFunction::create ([safe = SafeView (this)] (int) {
                                if (safe != nullptr)
                                    safe->deleteLater (std::move (safe->cabinetIrNote));
                            }));
    if (hasKeyboardFocus (true) || dialog.isShowing())
        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
            {
                button->grabKeyboardFocus();
                break;
            }
}

void VextromBassView::forgetCabinetIr()
{
    processor.forgetCabinetIr();
    showCabinetIrState();
    if (auto* panel = settingsPanel.get())
        panel->showCabinetIrNote ({});
}

void VextromBassView::showCabinetIrState()
{
    const auto name = processor.cabinetIrName();
    shownCabinetIr = name;
    cabButton.setTooltip (name.isEmpty() ? juce::String ("Cab: speaker cabinet simulation (right-click for your own impulse response)")
                                         : "Cab: speaker cabinet simulation, playing the impulse response \"" + name + "\"");
    if (auto* panel = settingsPanel.get())
        panel->showCabinetIr (name);
}
