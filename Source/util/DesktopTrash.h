#pragma once

#include <juce_core/juce_core.h>

// Moving a file to the desktop's trash so it can be brought back (the freedesktop.org Trash:
// <XDG data home>/Trash, its "files" and an "info" record of where the file was and when).
namespace gravelo
{
// The trash of the user's home: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
juce::File homeTrash();

// Moves the file into the trash, with the record a file manager restores it from. Returns the
// file as it now lies in the trash, or juce::File() when it could not go there (then the file
// is where it was).
juce::File moveToTrash (const juce::File& file, const juce::File& trash = homeTrash());
} // namespace gravelo
