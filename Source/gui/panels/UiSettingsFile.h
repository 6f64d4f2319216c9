#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The small file of the settings that belong to this computer rather than to a session or a
// preset: <GraveloSettings lightMode="1" tunerReference="442"/> in
// <user application data>/Application Support/Drovane/Gravelo/settings.xml. The tuner's
// reference is written only when it is not 440 Hz, so a file of before reads as it did.
namespace gravelo::ui
{
juce::File uiSettingsFile();

// "lightMode" of the file's root element (false when the attribute is missing), or nothing
// when the file is missing, is not a file, is unreasonably large or does not parse.
std::optional<bool> readLightMode (const juce::File& file);

// "tunerReference" in whole hertz, kept within the tuner's range (440 when the attribute is
// missing or no number); nothing when the file cannot be read, as above.
std::optional<int> readTunerReference (const juce::File& file);

// Write the whole file, creating its folder, with the one setting changed and the other as
// the file had it (anything else is not kept); false when that fails.
bool writeLightMode (const juce::File& file, bool light);
bool writeTunerReference (const juce::File& file, int hz);
} // namespace gravelo::ui
