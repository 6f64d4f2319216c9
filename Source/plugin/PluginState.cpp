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

// A missing attribute or "nan" gives the fallback; anything else, infinities included, is
// clamped while still a double, so no text can produce an out-of-range conversion.
double clampedNumber (const juce::var& attribute, double lowest, double highest, double fallback)
{
    if (attribute.isVoid())
        return fallback;

    const auto value = static_cast<double> (attribute);
    return std::isnan (value) ? fallback : juce::jlimit (lowest, highest, value);
}

// "nan" parses as a number and would pass the parameter's clamping; dropped, it reads as a
// missing value and the parameter falls back to its default.
void dropNanValues (juce::ValueTree& state)
{
    for (auto child : state)
        if (child.hasProperty (kValueAttr) && std::isnan (static_cast<double> (child[kValueAttr])))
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

std::unique_ptr<juce::XmlElement> VextromBassProcessor::readStateXml (const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return nullptr;
    auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (kStateType))
        return nullptr;
    return xml;
}

bool VextromBassProcessor::isUsableState (const void* data, int sizeInBytes)
{
    return readStateXml (data, sizeInBytes) != nullptr;
}

void VextromBassProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    if (xml == nullptr)
        return;
    const auto stateType = apvts.state.getType();

    // Keep the tree's own type whatever case the block used, so the next block is "STATE" again.
    juce::ValueTree state (stateType);
    state.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    userPresetName = state.getProperty (kUserPresetAttr).toString();
    factoryPresetIndex = (int) clampedNumber (state.getProperty (kFactoryPresetAttr), 0.0, getNumPrograms() - 1.0, 0.0);
    uiScale = (float) clampedNumber (state.getProperty (kUiScaleAttr), kMinUiScale, kMaxUiScale, 1.0);

    dropNanValues (state);
    apvts.replaceState (state);

    refreshPresetReference();
}
