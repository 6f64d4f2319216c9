#include "processor/PluginProcessor.h"
#include "processor/CabinetIrXml.h"
#include "util/UntrustedXml.h"

#include <cmath>

namespace
{
const juce::Identifier kUserPresetAttr { "userPreset" };
const juce::Identifier kFactoryPresetAttr { "factoryPreset" };
const juce::Identifier kUiScaleAttr { "uiScale" };
const juce::Identifier kValueAttr { "value" };
const juce::Identifier kParamType { "PARAM" };
const juce::Identifier kIdAttr { "id" };

// A missing attribute or "nan" gives the fallback; anything else, infinities included, is
// clamped while still a double, so no text can produce an out-of-range conversion.
double clampedNumber (const juce::var& attribute, double lowest, double highest, double fallback)
{
    if (attribute.isVoid())
        return fallback;

    const auto value = gravelo::parseUntrustedNumber (attribute.toString());
    return std::isnan (value) ? fallback : juce::jlimit (lowest, highest, value);
}

// The parameter tree as the parameter state expects it: the root in its own type whatever
// case the block used, and only "PARAM" children, each parameter once. Text from another
// program may repeat an attribute or a parameter, and the parameter state ties a parameter to
// a child of any type by its "id", so a stray element could feed it any text as a value and a
// repeated one leaves a child behind that the next block writes instead of the parameter.
// Readers take the first of each, so only the first is kept.
juce::ValueTree cleanStateTree (const juce::XmlElement& xml, const juce::Identifier& type)
{
    auto copyFirstOfEachProperty = [] (const juce::ValueTree& from, juce::ValueTree& to) {
        for (int i = 0; i < from.getNumProperties(); ++i)
            if (const auto name = from.getPropertyName (i); ! to.hasProperty (name))
                to.setProperty (name, from.getProperty (name), nullptr);
    };

    const auto source = juce::ValueTree::fromXml (xml);
    juce::ValueTree state (type);
    copyFirstOfEachProperty (source, state);

    juce::StringArray seenIds;
    for (const auto& child : source)
    {
        if (! child.getType().toString().equalsIgnoreCase (kParamType.toString()))
            continue;
        juce::ValueTree param (kParamType);
        copyFirstOfEachProperty (child, param);
        const auto id = param.getProperty (kIdAttr).toString();
        if (seenIds.contains (id))
            continue;
        seenIds.add (id);
        // The value goes to the parameter state as a number read here, so that JUCE's own
        // number parsing never sees outside text. "nan" would pass the parameter's clamping;
        // without a value the parameter falls back to its default.
        if (param.hasProperty (kValueAttr))
        {
            const double value = gravelo::parseUntrustedNumber (param[kValueAttr].toString());
            if (std::isnan (value))
                param.removeProperty (kValueAttr, nullptr);
            else
                param.setProperty (kValueAttr, value, nullptr);
        }
        state.appendChild (param, nullptr);
    }
    return state;
}
} // namespace

void VextromBassProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    state.setProperty (kUserPresetAttr, userPresetName, nullptr);
    state.setProperty (kFactoryPresetAttr, factoryPresetIndex, nullptr);
    state.setProperty (kUiScaleAttr, (double) uiScale.load(), nullptr);

    auto xml = state.createXml();
    if (xml == nullptr)
        return;
    {
        // Only a pedal that MIDI was set up for carries its map: the block stays as it was otherwise.
        const juce::SpinLock::ScopedLockType lock (midiLock);
        if (! midiMap.isUnused())
            xml->addChildElement (midiMap.toXml().release());
    }
    // Only a loaded response adds an element: without one the block is what it always was.
    if (const auto response = cabinetSlot.get())
        xml->addChildElement (gravelo::cabinet::toXml (*response).release());
    copyXmlToBinary (*xml, destData);
}

std::unique_ptr<juce::XmlElement> VextromBassProcessor::readStateXml (const void* data, int sizeInBytes)
{
    // The layout of copyXmlToBinary: "VC2!", the text's length as a signed little-endian
    // 32-bit number, then the text, of which only the bytes present are read. The text itself
    // goes through the checked parser: getXmlFromBinary trusts it to be valid UTF-8.
    constexpr juce::uint32 kMagic = 0x21324356; // "VC2!"
    constexpr int kHeaderBytes = 8;
    if (data == nullptr || sizeInBytes <= kHeaderBytes)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != kMagic)
        return nullptr;
    const auto storedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (storedLength <= 0)
        return nullptr;

    auto xml = gravelo::parseUntrustedXml (bytes + kHeaderBytes, (size_t) juce::jmin (sizeInBytes - kHeaderBytes, storedLength));
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (kStateType))
        return nullptr;
    return xml;
}

gravelo::control::Action VextromBassProcessor::handleMidi (const juce::MidiMessage& message)
{
    const juce::SpinLock::ScopedLockType lock (midiLock);
    return midiMap.handle (message);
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
    auto state = cleanStateTree (*xml, apvts.state.getType());
    takeCabinetIrFrom (*xml);

    userPresetName = state.getProperty (kUserPresetAttr).toString();
    factoryPresetIndex = (int) clampedNumber (state.getProperty (kFactoryPresetAttr), 0.0, getNumPrograms() - 1.0, 0.0);
    uiScale = (float) clampedNumber (state.getProperty (kUiScaleAttr), kMinUiScale, kMaxUiScale, 1.0);

    apvts.replaceState (state);
    stateRestored = true;
    {
        const juce::SpinLock::ScopedLockType lock (midiLock);
        midiMap.restoreFrom (xml->getChildByName (gravelo::control::MidiMap::kXmlTag));
    }

    refreshPresetReference();
}
