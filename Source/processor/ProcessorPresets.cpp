/*
 * Maps the host's program list onto the factory preset table and tracks which preset, factory or
 * user, the processor stands for. refreshPresetReference fills presetReference from the user
 * preset file when a user name is set, and from the factory table otherwise. isPresetModified
 * compares the live parameters against that reference, so each change of identity has to end with
 * a refresh.
 */
#include "processor/PluginProcessor.h"

#include "processor/FactoryPresets.h"
#include "processor/PresetTracking.h"
#include "processor/UserPresetFiles.h"

namespace presets = gravelo::presets;

namespace
{
bool isFactoryIndex (int index)
{
    // Unsigned, so negative indices fail too.
    return (unsigned int) index < (unsigned int) presets::kNumPresets;
}
} // namespace

int VextromBassProcessor::getNumPrograms() { return presets::kNumPresets; }

int VextromBassProcessor::getCurrentProgram() { return factoryPresetIndex; }

const juce::String VextromBassProcessor::getProgramName (int index)
{
    return isFactoryIndex (index) ? juce::String (presets::kPresets[(size_t) index].name) : juce::String();
}

void VextromBassProcessor::setCurrentProgram (int index)
{
    if (! isFactoryIndex (index))
        return;

    factoryPresetIndex = index;
    // Cleared so that refreshPresetReference takes the factory branch rather than reading a user
    // file.
    userPresetName.clear();

    for (const auto& v : presets::kPresets[(size_t) index].values)
        if (auto* param = apvts.getParameter (v.id))
            param->setValueNotifyingHost (param->convertTo0to1 (v.value));

    refreshPresetReference();
}

void VextromBassProcessor::restorePresetIdentity (int factoryIndex, const juce::String& userPreset)
{
    // An out-of-range index, such as one from a saved state, falls back to preset 0.
    factoryPresetIndex = isFactoryIndex (factoryIndex) ? factoryIndex : 0;
    userPresetName = userPreset;
    refreshPresetReference();
}

void VextromBassProcessor::refreshPresetReference()
{
    presetReference.clear();

    if (userPresetName.isNotEmpty())
    {
        // A missing, unreadable or unsafe file leaves the reference empty: nothing counts as modified.
        if (auto xml = presets::readPresetXml (presets::presetFileIn (getUserPresetFolder(), userPresetName)))
            for (const auto& v : presets::storedValues (*xml))
                presetReference.set (v.id, v.value);
        return;
    }

    if (isFactoryIndex (factoryPresetIndex))
        for (const auto& v : presets::kPresets[(size_t) factoryPresetIndex].values)
            presetReference.set (v.id, (double) v.value);
}

bool VextromBassProcessor::isPresetModified() const
{
    return presets::isModified (presetReference, apvts);
}
