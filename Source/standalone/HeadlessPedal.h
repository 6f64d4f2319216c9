#pragma once

#include "dsp/TunerReadout.h"
#include "standalone/LaunchOptions.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace juce
{
class StandalonePluginHolder;
}
class VextromBassProcessor;

namespace gravelo::standalone
{
class MidiInputs;
class SettingsAutosave;

// Loads the preset of that name (a factory preset's, any case, or one of the player's); false
// when there is none.
bool loadPresetNamed (VextromBassProcessor&, const juce::String& name);

// The standalone pedal with no window and no display: JUCE's plug-in holder (the audio device,
// set-up and state the windowed application saved), MIDI control, the settings saved as they
// change, and what a player on an SSH session needs to see, as lines of text: each preset
// change, and while the tuner is on, its note and cents twice a second.
class HeadlessPedal : private juce::Timer
{
public:
    using Print = std::function<void (const juce::String& line)>;

    // settings: the application's settings file, which outlives the pedal.
    HeadlessPedal (juce::PropertySet& settings, const LaunchOptions&, Print print);
    ~HeadlessPedal() override;

    juce::StandalonePluginHolder& pluginHolder() noexcept { return *holder; }
    void saveNow();

    static constexpr int kTickMs = 33;       // as the pedal's display
    static constexpr int kTunerLineMs = 500; // twice a second

private:
    void timerCallback() override;
    juce::String presetLine() const;

    Print print;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
    VextromBassProcessor* processor = nullptr;
    std::unique_ptr<SettingsAutosave> autosave;
    std::unique_ptr<MidiInputs> midi;

    juce::String lastPresetLine;
    vxb::TunerReadout tuner;
    bool tunerWasOn = false;
    juce::uint32 lastTunerLineMs = 0;
};
} // namespace gravelo::standalone
