#pragma once

#include "gui/panels/MidiSection.h"
#include "gui/panels/UserManual.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The settings card laid over the pedal: the theme switch, the manual and, in the standalone
// application, the way to the audio settings. It covers the whole view, dims it and blocks
// clicks to it. Its buttons take the themed field colours.
class SettingsPanel : public juce::Component
{
public:
    static constexpr int kCardWidth = 400;
    static constexpr int kCardHeight = 360;
    static constexpr int kThemeGroup = 4201;

    // standalone: whether the standalone application is running ("Audio settings..." shows only there).
    explicit SettingsPanel (bool standalone);
    ~SettingsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Sets the colours of the panel's own children from the current theme.
    void applyColours();

    // Adds the MIDI rows above the bottom row (the standalone application, where MIDI comes in);
    // the card grows by their height.
    MidiSection& addMidiSection();
    MidiSection* midiSection() const noexcept { return midi.get(); }
    int cardHeight() const noexcept { return kCardHeight + (midi != nullptr ? MidiSection::kHeight : 0); }

    std::function<void()> onClose;
    std::function<void()> onAudioSettings;
    std::function<void (bool light)> onThemeChange;

    juce::Label titleLabel, appearanceHeading, manualHeading;
    // Where the manual is, shown when no program here could open it.
    juce::Label manualNote;
    juce::TextButton darkButton { "Dark" }, lightButton { "Light" }, manualButton { "Open manual" },
        audioButton { "Audio settings..." }, closeButton { "Close" };

    // Where "Open manual" looks and how it launches; tests replace both.
    juce::Array<juce::File> manualLocations = gravelo::ui::installedManualLocations();
    gravelo::ui::DesktopLauncher desktop = gravelo::ui::systemLauncher();

private:
    void openManual();

    std::unique_ptr<MidiSection> midi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
