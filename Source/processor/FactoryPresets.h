#pragma once

#include "processor/Parameters.h"

#include <juce_core/juce_core.h>

#include <array>

// The six built-in sounds, each value named by its parameter ID, in the order a load sets them.
// Values are in the parameters' own units. Every one switches the cab off and the clean blend
// down; none touches the trims, the gate or the bypass, nor a loaded cabinet impulse response
// (which only plays with the cab on).
namespace gravelo::presets
{
struct PresetValue
{
    const char* id;
    float value;
};

struct FactoryPreset
{
    const char* name;
    std::array<PresetValue, 10> values;
};

namespace id = params::id;

inline constexpr std::array<FactoryPreset, 6> kPresets { {
    { "Default", { { { id::comp, 8.0f }, { id::ampDrive, 5.0f }, { id::ampBass, 8.5f }, { id::ampTreble, 5.0f }, { id::ampPresence, 5.0f }, { id::grind, 5.0f }, { id::scoop, 2.0f }, { id::grindOn, 1.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
    { "Articulate Rock", { { { id::comp, 10.0f }, { id::ampDrive, 5.84f }, { id::ampBass, 8.55f }, { id::ampTreble, 6.92f }, { id::ampPresence, 6.99f }, { id::grind, 5.37f }, { id::scoop, 6.2f }, { id::grindOn, 1.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
    { "Big Grind", { { { id::comp, 8.0f }, { id::ampDrive, 5.0f }, { id::ampBass, 10.0f }, { id::ampTreble, 6.92f }, { id::ampPresence, 5.0f }, { id::grind, 7.05f }, { id::scoop, 10.0f }, { id::grindOn, 1.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
    { "2000s Pop Punk", { { { id::comp, 10.0f }, { id::ampDrive, 5.84f }, { id::ampBass, 8.55f }, { id::ampTreble, 6.92f }, { id::ampPresence, 6.99f }, { id::grind, 3.13f }, { id::scoop, 6.2f }, { id::grindOn, 0.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
    { "Grind God", { { { id::comp, 8.0f }, { id::ampDrive, 10.0f }, { id::ampBass, 7.91f }, { id::ampTreble, 5.07f }, { id::ampPresence, 5.12f }, { id::grind, 10.0f }, { id::scoop, 7.15f }, { id::grindOn, 1.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
    { "Scooper", { { { id::comp, 10.0f }, { id::ampDrive, 10.0f }, { id::ampBass, 7.01f }, { id::ampTreble, 0.0f }, { id::ampPresence, 0.0f }, { id::grind, 10.0f }, { id::scoop, 7.15f }, { id::grindOn, 1.0f }, { id::blend, 0.0f }, { id::cab, 0.0f } } } },
} };

inline constexpr int kNumPresets = (int) kPresets.size();

// Every value names a parameter that presets may set: checked here, so a typo does not compile.
constexpr bool namesOnlyPresetParameters()
{
    for (const auto& preset : kPresets)
        for (const auto& v : preset.values)
        {
            const int i = params::indexOf (v.id);
            if (i < 0 || ! params::kParams[(size_t) i].inPresets)
                return false;
        }
    return true;
}
static_assert (namesOnlyPresetParameters());

// Index of the factory preset with this name (any letter case), or -1.
int findFactoryPreset (const juce::String& name);
} // namespace gravelo::presets
