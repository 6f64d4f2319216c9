#include "plugin/PluginProcessor.h"

#include <cmath>

namespace
{
const juce::Identifier kUserPresetAttr { "userPreset" };
const juce::Identifier kFactoryPresetAttr { "factoryPreset" };
const juce::Identifier kUiScaleAttr { "uiScale" };
const juce::Identifier kValueAttr { "value" };

constexpr float kMinUiScale = 0.7f;
constexpr float kMaxUiScale = 2.0f;

// A missing or non-numeric attribute gives the fallback; anything else is clamped while still
// a double, so no text can produce an out-of-range conversion.
double clampedNumber (const juce::var& attribute, double lowest, double highest, double fallback)
{
    if (attribute.isVoid())
        return fallback;

    const auto value = static_cast<double> (attribute);
    return std::isfinite (value) ? juce::jlimit (lowest, highest, value) : fallback;
}

// "nan" parses as a number; dropping such a value lets the parameter fall back to its default.
void dropNonFiniteValues (juce::ValueTree& state)
{
    for (auto child : state)
        if (child.hasProperty (kValueAttr) && ! std::isfinite (static_cast<double> (child[kValueAttr])))
            child.removeProperty (kValueAttr, nullptr);
}
} // namespace

void VextromBassProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    state.setProperty (kUserPresetAttr, userPresetName, nullptr);
    state.setProperty (kFactoryPresetAttr, factoryPresetIndex, nullptr);
    state.setProperty (kUiScaleAttr, (double) uiScale, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VextromBassProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    const auto stateType = apvts.state.getType();
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    // Keep the tree's own type whatever case the block used, so the next block is "STATE" again.
    juce::ValueTree state (stateType);
    state.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    userPresetName = state.getProperty (kUserPresetAttr).toString();
    factoryPresetIndex = (int) clampedNumber (state.getProperty (kFactoryPresetAttr), 0.0, getNumPrograms() - 1.0, 0.0);
    uiScale = (float) clampedNumber (state.getProperty (kUiScaleAttr), kMinUiScale, kMaxUiScale, 1.0);

    dropNonFiniteValues (state);
    apvts.replaceState (state);

    refreshPresetReference();
}
