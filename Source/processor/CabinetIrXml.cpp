/*
 * Converts an ImpulseResponse to and from one XML element. toXml writes the rate, channel count
 * and length as attributes and the raw floats as one Base64 text child. fromXml rechecks every
 * attribute against the same limits the file reader uses. It also demands text of exactly the
 * announced size and refuses non-finite or all-silent samples. findIn locates the element among a
 * parent's children.
 */
#include "processor/CabinetIrXml.h"

#include "util/UntrustedXml.h"

#include <cmath>

namespace gravelo::cabinet
{
namespace
{
// Returns nullopt so that every refusal is a single `return refuse (...)`; `whyNot` may be null
// when the caller does not want the reason.
std::optional<ImpulseResponse> refuse (juce::String* whyNot, const juce::String& reason)
{
    if (whyNot != nullptr)
        *whyNot = reason;
    return std::nullopt;
}

// A whole number attribute within the range, or nothing.
std::optional<int> wholeNumber (const juce::XmlElement& element, const char* name, double lowest, double highest)
{
    // A missing attribute falls back to the text "nan". The negated range test refuses NaN as well
    // as values out of range, and the floor test refuses fractions: "2.0" gives 2, "1.5" gives
    // nothing.
    const auto value = gravelo::parseUntrustedNumber (element.getStringAttribute (name, "nan"));
    if (! (value >= lowest && value <= highest) || value != std::floor (value))
        return std::nullopt;
    return (int) value;
}
} // namespace

std::unique_ptr<juce::XmlElement> toXml (const ImpulseResponse& response)
{
    const int channels = response.samples.getNumChannels(), length = response.samples.getNumSamples();
    // Sized in advance to the exact byte count: channels × length × 4.
    juce::MemoryOutputStream bytes ((size_t) channels * (size_t) length * sizeof (float));
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            bytes.writeFloat (response.samples.getSample (ch, i)); // little-endian

    auto element = std::make_unique<juce::XmlElement> (kXmlTag);
    element->setAttribute ("name", response.name);
    element->setAttribute ("sampleRate", response.sampleRate);
    element->setAttribute ("channels", channels);
    element->setAttribute ("length", length);
    // The whole sample stream is one Base64 text child with no line breaks.
    element->addTextElement (juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize()));
    return element;
}

std::optional<ImpulseResponse> fromXml (const juce::XmlElement& element, juce::String* whyNot)
{
    // The rate is checked first because the upper bound on length depends on it.
    const auto rate = gravelo::parseUntrustedNumber (element.getStringAttribute ("sampleRate", "nan"));
    if (! (rate >= kMinRate && rate <= kMaxRate))
        return refuse (whyNot, "no usable sample rate");
    const auto channels = wholeNumber (element, "channels", 1, kMaxChannels);
    if (! channels)
        return refuse (whyNot, "no usable channel count");
    // The upper bound scales with the rate: at 44100 Hz a length above 88200 is refused.
    const auto length = wholeNumber (element, "length", 1, maxLength (rate));
    if (! length)
        return refuse (whyNot, "no usable length");

    // Base64 of exactly the floats announced: four characters for every three bytes.
    const auto text = element.getAllSubText().removeCharacters (" \t\r\n");
    const auto expectedBytes = (size_t) *channels * (size_t) *length * sizeof (float);
    // The size is checked before decoding. Example: 1 channel × 1 sample is 4 bytes, and (4 + 2) /
    // 3 × 4 = 8 characters, padding included.
    if ((size_t) text.length() != (expectedBytes + 2) / 3 * 4)
        return refuse (whyNot, "samples of the wrong size");
    juce::MemoryOutputStream decoded (expectedBytes);
    // The decoded size is compared as well, since text of the right length can still decode to a
    // different byte count.
    if (! juce::Base64::convertFromBase64 (decoded, text) || decoded.getDataSize() != expectedBytes)
        return refuse (whyNot, "samples that are not Base64");

    ImpulseResponse response;
    response.name = element.getStringAttribute ("name");
    response.sampleRate = rate;
    response.samples.setSize (*channels, *length);
    juce::MemoryInputStream in (decoded.getData(), decoded.getDataSize(), false);
    bool audible = false;
    for (int ch = 0; ch < *channels; ++ch)
        for (int i = 0; i < *length; ++i)
        {
            // readFloat reads little-endian, matching writeFloat in toXml.
            const float x = in.readFloat();
            if (! std::isfinite (x))
                return refuse (whyNot, "samples that are not numbers");
            audible = audible || x != 0.0f;
            response.samples.setSample (ch, i, x);
        }
    // An all-zero response is refused here just as the file reader refuses it.
    if (! audible)
        return refuse (whyNot, "only silence");
    return response;
}

const juce::XmlElement* findIn (const juce::XmlElement& parent)
{
    // Returns the first match only; any later CABINET_IR children are ignored.
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (kXmlTag))
            return child;
    return nullptr;
}
} // namespace gravelo::cabinet
