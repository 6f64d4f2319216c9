/*
 * Compares the latest settings with those last saved, timing the current run of changes from its
 * first and its last change, and answers whether to write now.
 */
#include "standalone/SaveDebounce.h"

namespace gravelo::standalone
{
SaveDebounce::SaveDebounce (juce::MemoryBlock savedSettings)
    : saved (std::move (savedSettings)), latest (saved)
{
}

bool SaveDebounce::update (const juce::MemoryBlock& current, juce::uint32 nowMs)
{
    if (current != latest)
    {
        // firstUnsavedMs is set only when a run of unsaved changes begins. If the settings return
        // to the saved ones, nothing is written.
        if (! hasUnsavedChanges())
            firstUnsavedMs = nowMs;
        latest = current;
        lastChangeMs = nowMs;
    }

    if (! hasUnsavedChanges())
        return false;

    // Unsigned differences stay right across the counter's wrap-around.
    if (nowMs - lastChangeMs < kQuietMs && nowMs - firstUnsavedMs < kLongestWaitMs)
        return false;

    // This is reached once either limit has passed. With changes every 500 ms from 0, there is
    // never a second's quiet, but the update at 10000 ms finds the longest wait over and writes.
    saved = latest;
    return true;
}

void SaveDebounce::markSaved (const juce::MemoryBlock& savedSettings)
{
    saved = savedSettings;
    latest = savedSettings;
}
} // namespace gravelo::standalone
