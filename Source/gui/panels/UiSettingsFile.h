#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The small file that remembers the theme: <GraveloSettings lightMode="1"/> in
// <user application data>/Application Support/Drovane/Gravelo/settings.xml.
namespace gravelo::ui
{
juce::File uiSettingsFile();

// "lightMode" of the file's root element (false when the attribute is missing), or nothing
// when the file is missing, is not a file, is unreasonably large or does not parse.
std::optional<bool> readLightMode (const juce::File& file);

// Writes the whole file, creating its folder; false when that fails.
bool writeLightMode (const juce::File& file, bool light);
} // namespace gravelo::ui
