// The settings and audio panels laid over the pedal, and the theme switch.
#include "gui/view/VextromBassView.h"

#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/StandaloneServices.h"
#include "gui/panels/UiSettingsFile.h"
#include "processor/PluginProcessor.h"

namespace
{
using SafeView = juce::Component::SafePointer<VextromBassView>;

// Runs on the message loop after "Audio settings...", never inside its click.
void openAudioSettings (VextromBassView& view)
{
    const auto setup = view.findAudioSetup ? view.findAudioSetup() : std::optional<gravelo::ui::AudioSetup>();
    if (! setup.has_value() || setup->devices == nullptr)
        return;

    view.settingsPanel.reset();
    view.showAudioPanel (*setup->devices, setup->limits.maxInputs, setup->limits.maxOutputs, setup->muteInput);
}

// A card that had the keyboard hands it back to the gear button, which opened it.
template <typename Panel>
void closeCard (VextromBassView& view, std::unique_ptr<Panel>& card)
{
    const bool hadFocus = card != nullptr && card->hasKeyboardFocus (true);
    card.reset();
    if (hadFocus && view.settingsButton.isShowing())
        view.settingsButton.grabKeyboardFocus();
}

void closeAudioPanel (VextromBassView& view)
{
    closeCard (view, view.audioPanel);
    juce::LookAndFeel::setDefaultLookAndFeel (view.savedDefaultLookAndFeel);
    view.savedDefaultLookAndFeel = nullptr;
    juce::Typeface::clearTypefaceCache();
}

// Deletes a panel later, from the message loop: never inside its own button's click. A panel
// still alive then is the one the view holds, since the view is its only owner.
template <typename Panel>
std::function<void()> closeLater (VextromBassView& view, Panel& panel, void (*close) (VextromBassView&))
{
    return [safeView = SafeView (&view), safePanel = juce::Component::SafePointer<Panel> (&panel), close] {
        juce::MessageManager::callAsync ([safeView, safePanel, close] {
            if (safeView != nullptr && safePanel != nullptr)
                close (*safeView);
        });
    };
}
} // namespace

void VextromBassView::changeTheme (bool light)
{
    if (light == gLightMode)
        return;
    // A failed write is ignored: the theme still changes for as long as the program runs.
    gravelo::ui::writeLightMode (gravelo::ui::uiSettingsFile(), light);
    themeNotifier->setLightMode (light);
}

void VextromBassView::changeTunerReference (int hz)
{
    if (hz == tunerReference->hz())
        return;
    // A failed write is ignored, as for the theme.
    gravelo::ui::writeTunerReference (gravelo::ui::uiSettingsFile(), hz);
    tunerReference->setHz (hz);
}

void VextromBassView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &tunerReference.get())
    {
        tuner.setReferenceHz ((float) tunerReference->hz());
        if (auto* panel = settingsPanel.get())
            panel->showTunerReference (tunerReference->hz());
        return;
    }

    refreshTheme();
    if (fileCard != nullptr)
        fileCard->sendLookAndFeelChange(); // its browser keeps the colours it was given

    if (auto* panel = settingsPanel.get())
    {
        panel->resized();
        panel->darkButton.setToggleState (! gLightMode, juce::dontSendNotification);
        panel->lightButton.setToggleState (gLightMode, juce::dontSendNotification);
        panel->applyColours();
        panel->repaint();
    }
}

void VextromBassView::showSettingsPanel()
{
    if (settingsPanel != nullptr)
        return;

    settingsPanel = std::make_unique<SettingsPanel> (gravelo::ui::standaloneServices() != nullptr, &processor.apvts);
    auto& panel = *settingsPanel;
    panel.setLookAndFeel (&lookAndFeel);
    panel.showTunerReference (tunerReference->hz());
    showCabinetIrState();

    const SafeView safeView (this);
    panel.onClose = closeLater (*this, panel, [] (VextromBassView& view) { closeCard (view, view.settingsPanel); });
    panel.onAudioSettings = [safeView] {
        juce::MessageManager::callAsync ([safeView] { if (safeView != nullptr) openAudioSettings (*safeView); });
    };
    panel.onThemeChange = [safeView] (bool light) { if (safeView != nullptr) safeView->changeTheme (light); };
    panel.onTunerReferenceChange = [safeView] (int hz) { if (safeView != nullptr) safeView->changeTunerReference (hz); };
    // The chooser runs after the click, from the message loop.
    panel.onLoadCabinetIr = [safeView] {
        juce::MessageManager::callAsync ([safeView] { if (safeView != nullptr) safeView->chooseCabinetIr(); });
    };
    panel.onForgetCabinetIr = [safeView] { if (safeView != nullptr) safeView->forgetCabinetIr(); };
    if (gravelo::ui::standaloneServices() != nullptr)
        setUpMidiSection (panel.addMidiSection());

    addAndMakeVisible (panel);
    panel.setBounds (getLocalBounds());
    takeKeyboardFocusInto (panel);
}

void VextromBassView::showAudioPanel (juce::AudioDeviceManager& devices, int maxInputs, int maxOutputs, juce::Value* muteInput)
{
    if (audioPanel != nullptr)
        return;

    // The stock device selector draws with the default look-and-feel; ours, with the typeface
    // cache cleared, sets it in Jost too.
    savedDefaultLookAndFeel = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();

    audioPanel = std::make_unique<AudioPanel> (devices, maxInputs, maxOutputs, muteInput);
    auto& panel = *audioPanel;
    panel.setLookAndFeel (&lookAndFeel);
    panel.onClose = closeLater (*this, panel, closeAudioPanel);

    addAndMakeVisible (panel);
    panel.setBounds (getLocalBounds());
    takeKeyboardFocusInto (panel);
}

void VextromBassView::takeKeyboardFocusInto (juce::Component& card)
{
    // Only when the keyboard was already in the pedal: a card must not take it from the host.
    if (hasKeyboardFocus (true))
        card.grabKeyboardFocus();
}
