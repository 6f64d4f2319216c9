#pragma once

#include <juce_core/juce_core.h>

#include <map>

// The player's preset folder as a library: what is in it, and renaming, deleting (to the
// desktop's trash), exporting and importing its files. Every outcome the player caused that did
// not go through comes back as a one-line reason. Message thread.
namespace gravelo::presets
{
// Remembers which files of the folder are presets, by their time and size, so that listing a
// large folder again reads only what changed.
class PresetFileCheck
{
public:
    bool isPreset (const juce::File& file);

private:
    struct Seen
    {
        juce::Time modified;
        juce::int64 size = -1;
        bool preset = false;
    };
    std::map<juce::String, Seen> seen;
};

// The names of the presets directly in the folder, in natural order; files that do not read as
// presets (not XML, another root element) are left out.
juce::StringArray listRealPresets (const juce::File& folder, PresetFileCheck&);

// The name a typed text becomes (trimmed, without what a file name cannot hold), or empty when
// that leaves no letter or digit.
juce::String legalPresetName (const juce::String& typed);

// from's file becomes to's (a legal name, see legalPresetName); an existing "to" is replaced
// only when asked to. The preset's own name inside the file follows.
juce::Result renamePreset (const juce::File& folder, const juce::String& from, const juce::String& to, bool replace);

// Moves the preset's file to the trash (so it can be brought back there).
juce::Result trashPreset (const juce::File& folder, const juce::String& name, const juce::File& trash);

// Writes a copy of the preset's file to destination (its extension added when missing).
juce::Result exportPreset (const juce::File& folder, const juce::String& name, const juce::File& destination);

// Copies a file from outside into the folder, read first as untrusted input: a file that is not
// a preset is refused with the reason. It takes the name of its file; a taken name is replaced
// only when asked to. importedAs gets the name it has in the folder.
juce::Result importPreset (const juce::File& folder, const juce::File& source, bool replace, juce::String& importedAs);

// Whether importing the file would replace a preset already in the folder, and which.
juce::String importedName (const juce::File& source);
} // namespace gravelo::presets
