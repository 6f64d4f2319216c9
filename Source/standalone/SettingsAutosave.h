#pragma once

#include "standalone/SaveDebounce.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace juce
{
class StandaloneFilterWindow;
class StandalonePluginHolder;
} // namespace juce

namespace gravelo::standalone
{
// Keeps the standalone wrapper's settings file in step with the running pedal: the state
// block (knobs, preset, scale), the audio set-up, the input muting and the window's position
// are written soon after they change, not only at a clean quit, so a logout, a crash or a
// killed process loses at most the last second or two.
//
// It compares a snapshot of all of them a few times a second on the message thread (cheap:
// a few kB) and writes once they have held still (SaveDebounce). Nothing here runs on the
// audio thread.
class SettingsAutosave : private juce::Timer
{
public:
    static constexpr int kPollMs = 250;

    explicit SettingsAutosave (juce::StandaloneFilterWindow&);
    // Without a window (the headless pedal): no window position to keep.
    explicit SettingsAutosave (juce::StandalonePluginHolder&);
    ~SettingsAutosave() override;

    // One look at the settings at the given time; the timer calls it, tests call it directly.
    void poll (juce::uint32 nowMs);

    // Writes everything now, changed or not, and waits for nothing.
    void saveNow();

private:
    void timerCallback() override;
    juce::MemoryBlock snapshot() const;

    juce::StandalonePluginHolder& holder;
    juce::StandaloneFilterWindow* window;
    SaveDebounce debounce;
    // Where the window goes back to: its last place while it did not fill the display.
    std::optional<juce::Point<int>> placeToComeBackTo;
};
} // namespace gravelo::standalone
