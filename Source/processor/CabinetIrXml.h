#pragma once

#include "processor/CabinetIr.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// A cabinet impulse response as an XML element of the state block and of user preset files:
// <CABINET_IR name=".." sampleRate=".." channels=".." length="..">, its text the samples as
// 32-bit little-endian floats, channel after channel, in Base64. Readers of older versions skip
// an element they do not know, so such a block or preset loses only the response there.
namespace gravelo::cabinet
{
inline constexpr const char* kXmlTag = "CABINET_IR";

std::unique_ptr<juce::XmlElement> toXml (const ImpulseResponse& response);

// The response an element holds, or nothing when the element is not one that toXml could have
// written (whyNot then says why): the text comes from outside and is checked throughout.
std::optional<ImpulseResponse> fromXml (const juce::XmlElement& element, juce::String* whyNot = nullptr);

// The first child of `parent` with the tag (any letter case), or null.
const juce::XmlElement* findIn (const juce::XmlElement& parent);
} // namespace gravelo::cabinet
