#pragma once

#include "gui/panels/CardKnob.h"
#include "gui/panels/MidiSection.h"
#include "gui/panels/UserManual.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The settings card laid over the pedal: what is set once for the bass and the rig rather than
// per song. The theme switch; the card's knobs (those the parameter table places here, such as
// the noise gate and the clean blend) and the tuner's reference pitch; the cabinet impulse
// response; the manual and, in the standalone application, the way to the audio settings. It
// covers the whole view, dims it and blocks clicks to it. Its buttons take the themed field colours.
class SettingsPanel : public juce::Component
{
public:
    static constexpr int kCardWidth = 400;
    static constexpr int kCardHeight = 560;
    static constexpr int kThemeGroup = 4201;

    // standalone: whether the standalone application is running ("Audio settings..." shows only
    // there). parameters: the processor's, for the card's knobs; without them the card has none.
    explicit SettingsPanel (bool standalone, juce::AudioProcessorValueTreeState* parameters = nullptr);
    ~SettingsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Sets the colours of the panel's own children from the current theme.
    void applyColours();

    // The tuner reference knob shows this, without reporting it back.
    void showTunerReference (int hz);
    // The loaded impulse response's name, or none (empty): the built-in cab.
    void showCabinetIr (const juce::String& name);
    // Why the last file was refused; empty to clear.
    void showCabinetIrNote (const juce::String& note);

    // Adds the MIDI column beside the rest (the standalone application, where MIDI comes in);
    // the card grows by its width.
    MidiSection& addMidiSection();
    MidiSection* midiSection() const noexcept { return midi.get(); }
    static constexpr int kMidiGutter = 6; // each side of the line before the column
    int cardWidth() const noexcept { return kCardWidth + (midi != nullptr ? kMidiGutter + MidiSection::kWidth + 24 : 0); }

    std::function<void()> onClose;
    std::function<void()> onAudioSettings;
    std::function<void (bool light)> onThemeChange;
    std::function<void (int hz)> onTunerReferenceChange;
    std::function<void()> onLoadCabinetIr;
    std::function<void()> onForgetCabinetIr;

    juce::Label titleLabel, appearanceHeading, soundHeading, tunerHeading, cabinetHeading, manualHeading;
    // Where the manual is, shown when no program here could open it.
    juce::Label manualNote;
    juce::TextButton darkButton { "Dark" }, lightButton { "Light" }, manualButton { "Open manual" },
        audioButton { "Audio settings..." }, closeButton { "Close" };

    // The table's card knobs in slot order, left to right.
    std::vector<std::unique_ptr<CardKnob>> parameterKnobs;
    CardKnob tunerKnob;

    juce::TextButton loadIrButton { "Load cabinet IR..." }, forgetIrButton { "Forget cabinet IR" };
    juce::Label irName, irNote;

    // Where "Open manual" looks and how it launches; tests replace both.
    juce::Array<juce::File> manualLocations = gravelo::ui::installedManualLocations();
    gravelo::ui::DesktopLauncher desktop = gravelo::ui::systemLauncher();

private:
    void openManual();
    void setUpTunerKnob();
    void addParameterKnobs (juce::AudioProcessorValueTreeState&);

    std::unique_ptr<MidiSection> midi;
    juce::Label midiHeading; // "MIDI", beside "APPEARANCE"; the column's rows start with the theme's

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
