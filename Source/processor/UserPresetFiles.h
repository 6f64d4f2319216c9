#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// User preset files: one "<name>.gravelo" XML document per preset, directly inside one folder.
// Names come from the user, from the disk and from state blocks of other programs, so every
// path is built here and a name can never reach outside the folder.
namespace gravelo::presets
{
inline constexpr const char* kPresetExtension = ".gravelo";
inline constexpr const char* kPresetRootTag = "GRAVELO_PRESET";
inline constexpr const char* kParamTag = "PARAM";

// appData/Audio/Presets/Drovane/Gravelo. An older appData/Audio/Presets/Gravelo is moved
// there first when only the older one exists. The folder itself is not created.
juce::File userPresetFolderIn (const juce::File& appDataFolder);

// A name that stands for exactly one file directly inside the folder: not empty,
// no path separator of any platform, not "." or "..".
bool isSafePresetName (const juce::String& name);

// folder/<name>.gravelo, or juce::File() when the name is not safe.
juce::File presetFileIn (const juce::File& folder, const juce::String& name);

// Names of the "*.gravelo" files directly in the folder, in natural order.
juce::StringArray listPresetNames (const juce::File& folder);

// The preset document of a file, or null when the file is missing, unreasonably large,
// does not parse or has another root element (whyNot, when given, then says which, in words).
std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file, juce::String* whyNot = nullptr);

// The two steps of readPresetXml: the file's bytes (false when missing, empty or too large),
// and the preset document in them.
bool readPresetBytes (const juce::File& file, juce::MemoryBlock& bytes, juce::String* whyNot = nullptr);
std::unique_ptr<juce::XmlElement> parsePresetXml (const juce::MemoryBlock& bytes, juce::String* whyNot = nullptr);

struct StoredValue
{
    juce::String id;
    double value;
};

// The "PARAM" values of a preset document in document order, the trims left out.
// A missing or non-numeric "value", "nan" included, reads as 0.
std::vector<StoredValue> storedValues (const juce::XmlElement& preset);

// True for the parameters presets never store or change: the trims and the bypass.
bool isLeftOutOfPresets (const juce::String& paramId);

// Writes the document with the default XML text format, replacing the file only once the
// whole text is on disk.
bool writePresetXml (const juce::XmlElement& preset, const juce::File& file);
} // namespace gravelo::presets
