/*
 * Looks up a factory preset by its name, ignoring letter case; the first match wins.
 */
#include "processor/FactoryPresets.h"

namespace gravelo::presets
{
int findFactoryPreset (const juce::String& name)
{
    for (int i = 0; i < kNumPresets; ++i)
        if (name.equalsIgnoreCase (kPresets[(size_t) i].name))
            return i;
    return -1;
}
} // namespace gravelo::presets
