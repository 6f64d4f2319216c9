#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The six built-in sounds. Values are in the parameters' own units.
namespace gravelo::presets
{
struct FactoryPreset
{
    const char* name;
    float comp;
    float ampDrive;
    float ampBass;
    float ampTreble;
    float ampPresence;
    float grind;
    float scoop;
    bool grindOn;
};

inline constexpr std::array<FactoryPreset, 6> kPresets { {
    { "Default", 8.0f, 5.0f, 8.5f, 5.0f, 5.0f, 5.0f, 2.0f, true },
    { "Articulate Rock", 10.0f, 5.84f, 8.55f, 6.92f, 6.99f, 5.37f, 6.2f, true },
    { "Big Grind", 8.0f, 5.0f, 10.0f, 6.92f, 5.0f, 7.05f, 10.0f, true },
    { "2000s Pop Punk", 10.0f, 5.84f, 8.55f, 6.92f, 6.99f, 3.13f, 6.2f, false },
    { "Grind God", 8.0f, 10.0f, 7.91f, 5.07f, 5.12f, 10.0f, 7.15f, true },
    { "Scooper", 10.0f, 10.0f, 7.01f, 0.0f, 0.0f, 10.0f, 7.15f, true },
} };

inline constexpr int kNumPresets = (int) kPresets.size();

struct PresetValue
{
    const char* id;
    float value;
};

// Every parameter a factory preset sets, in the order it sets them: the seven tone
// values, "grindOn", and "cab" switched off. The trims are never part of a preset.
std::array<PresetValue, 9> valuesOf (const FactoryPreset& preset);

// Index of the factory preset with this name (any letter case), or -1.
int findFactoryPreset (const juce::String& name);
} // namespace gravelo::presets
