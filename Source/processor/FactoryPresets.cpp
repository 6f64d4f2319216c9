#include "processor/FactoryPresets.h"

#include "processor/Parameters.h"

namespace gravelo::presets
{
std::array<PresetValue, 9> valuesOf (const FactoryPreset& p)
{
    namespace id = params::id;
    return { {
        { id::comp, p.comp },
        { id::ampDrive, p.ampDrive },
        { id::ampBass, p.ampBass },
        { id::ampTreble, p.ampTreble },
        { id::ampPresence, p.ampPresence },
        { id::grind, p.grind },
        { id::scoop, p.scoop },
        { id::grindOn, p.grindOn ? 1.0f : 0.0f },
        { id::cab, 0.0f },
    } };
}

int findFactoryPreset (const juce::String& name)
{
    for (int i = 0; i < kNumPresets; ++i)
        if (name.equalsIgnoreCase (kPresets[(size_t) i].name))
            return i;
    return -1;
}
} // namespace gravelo::presets
