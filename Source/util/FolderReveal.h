#pragma once

#include <juce_core/juce_core.h>

// Opening the preset folder in the desktop's file manager without leaving anything behind.
namespace gravelo
{
// Starts a program detached from this one and returns at once: the program runs as a grandchild
// that the system reaps, so nothing stays behind as a zombie however it ends (a missing file
// manager included). command[0] is looked up on the PATH; no shell is involved. False when it
// could not be started at all (the program's own failure is not reported).
bool launchDetached (const juce::StringArray& command);

// The program of that name on the PATH, or juce::File() when there is none.
juce::File findOnPath (const juce::String& program);

// Shows the folder in the file manager (xdg-open on Linux).
void revealInFileManager (const juce::File& folder);
} // namespace gravelo
