#pragma once

#include <juce_core/juce_core.h>

namespace gravelo::standalone
{
// Decides when settings that keep changing are written: once they have held still for a
// moment, so a knob turned for ten seconds is written once, soon after the hand lets go; and
// at the latest some seconds after the first unsaved change, however long the changes go on.
class SaveDebounce
{
public:
    static constexpr juce::uint32 kQuietMs = 1000;
    static constexpr juce::uint32 kLongestWaitMs = 10000;

    // What is on disk already: the settings as they were when the program started.
    explicit SaveDebounce (juce::MemoryBlock saved);

    // Takes the settings as they are now; true when they should be written now (they then
    // count as saved). Times are any millisecond counter that may wrap around.
    bool update (const juce::MemoryBlock& current, juce::uint32 nowMs);

    // The caller wrote these settings by other means (at quit, say).
    void markSaved (const juce::MemoryBlock& saved);

    bool hasUnsavedChanges() const { return latest != saved; }

private:
    juce::MemoryBlock saved, latest;
    juce::uint32 lastChangeMs = 0, firstUnsavedMs = 0;
};
} // namespace gravelo::standalone
