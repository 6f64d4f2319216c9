/*
 * Pulls the processor's own state block out of a VST3 or LV2 host's saved state, and puts a
 * different block in its place, so that tests can compare states and carry them across formats.
 * For VST3, both directions decode the binary XML and base64-decode the IComponent child. They
 * then split that data into the processor block and the wrapper's trailer, using the size stored
 * just before the magic tag. For LV2 they find the quoted StateString literal in the Turtle text.
 * processorXml and paramValueIn then read PARAM values from the extracted block.
 */
#include "HostState.h"

#include <cstring>

namespace gravelo::host
{
namespace
{
constexpr const char* kVst3StateTag = "VST3PluginState";
constexpr const char* kVst3ComponentTag = "IComponent";
constexpr const char* kVst3PrivateMagic = "JUCEPrivateData";

// Length of the processor block at the start of a JUCE VST3 wrapper's component state.
size_t vst3ProcessorStateSize (const juce::MemoryBlock& componentState)
{
    const auto magicSize = std::strlen (kVst3PrivateMagic);
    const auto size = componentState.getSize();
    const auto* bytes = static_cast<const char*> (componentState.getData());

    // The trailer needs two int64 fields plus the magic. A shorter block, or one that does not end
    // in the magic, counts as all processor state.
    if (size < magicSize + 2 * sizeof (juce::int64) || std::memcmp (bytes + size - magicSize, kVst3PrivateMagic, magicSize) != 0)
        return size;

    juce::uint64 privateSize = 0;
    // The int64 just before the magic is the value tree's size, read in the machine's byte order;
    // memcpy avoids an unaligned read.
    std::memcpy (&privateSize, bytes + size - magicSize - sizeof (privateSize), sizeof (privateSize));
    // Example: the magic is 15 bytes, so a 100-byte value tree gives a trailer of 100 + 15 + 16 =
    // 131 bytes, and a 531-byte component state yields a 400-byte processor block.
    const auto trailer = privateSize + magicSize + 2 * sizeof (juce::int64);
    // A stored size larger than the block falls back to the whole block instead of wrapping the
    // unsigned subtraction.
    return trailer <= size ? size - trailer : size;
}

// The base64 text of the LV2 wrapper's state property: [begin, end) in the Turtle text.
std::optional<juce::Range<int>> lv2StateStringRange (const juce::String& turtle)
{
    const juce::String key = juce::String ("<") + GRAVELO_LV2_URI + ":StateString>";
    const auto keyAt = turtle.indexOf (key);
    if (keyAt < 0)
        return std::nullopt;
    // With no opening quote, indexOfChar gives -1 and begin becomes 0, which the next line treats
    // as not found.
    const auto begin = turtle.indexOfChar (keyAt + key.length(), '"') + 1;
    // end is the closing quote's index, so the range excludes both quotes.
    const auto end = begin > 0 ? turtle.indexOfChar (begin, '"') : -1;
    if (end < 0)
        return std::nullopt;
    return juce::Range<int> (begin, end);
}
} // namespace

std::optional<juce::MemoryBlock> processorStateIn (Format format, const juce::MemoryBlock& hostState)
{
    if (format == Format::vst3)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
        // Only an IComponent child of a VST3PluginState root counts; any other XML, or none, gives
        // null and then nullopt.
        auto* component = xml != nullptr && xml->hasTagName (kVst3StateTag) ? xml->getChildByName (kVst3ComponentTag) : nullptr;
        juce::MemoryBlock componentState;
        if (component == nullptr || ! componentState.fromBase64Encoding (component->getAllSubText()))
            return std::nullopt;
        // Copies only the leading processor part and drops the wrapper's trailer.
        return juce::MemoryBlock (componentState.getData(), vst3ProcessorStateSize (componentState));
    }

    const auto turtle = hostState.toString();
    const auto range = lv2StateStringRange (turtle);
    juce::MemoryBlock block;
    if (! range || ! block.fromBase64Encoding (turtle.substring (range->getStart(), range->getEnd())))
        return std::nullopt;
    return block;
}

std::optional<juce::MemoryBlock> withProcessorState (Format format, const juce::MemoryBlock& hostState,
                                                     const juce::MemoryBlock& processorState)
{
    if (format == Format::vst3)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
        auto* component = xml != nullptr && xml->hasTagName (kVst3StateTag) ? xml->getChildByName (kVst3ComponentTag) : nullptr;
        juce::MemoryBlock componentState;
        if (component == nullptr || ! componentState.fromBase64Encoding (component->getAllSubText()))
            return std::nullopt;

        // Keep the wrapper's private data (bypass) that follows the processor block.
        const auto oldSize = vst3ProcessorStateSize (componentState);
        // The result is the new processor block followed by the old state's trailer bytes, which
        // are unchanged.
        juce::MemoryBlock newComponentState (processorState);
        newComponentState.append (static_cast<const char*> (componentState.getData()) + oldSize, componentState.getSize() - oldSize);

        // Only the child's text is swapped; the rest of the host's XML is written back as it was.
        component->deleteAllTextElements();
        component->addTextElement (newComponentState.toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
        return result;
    }

    const auto turtle = hostState.toString();
    const auto range = lv2StateStringRange (turtle);
    if (! range)
        return std::nullopt;
    // Only the text between the quotes changes; the quotes and the rest of the Turtle stay byte
    // for byte.
    const auto newTurtle = turtle.replaceSection (range->getStart(), range->getLength(), processorState.toBase64Encoding());
    // The block holds the UTF-8 bytes without a terminating null.
    return juce::MemoryBlock (newTurtle.toRawUTF8(), newTurtle.getNumBytesAsUTF8());
}

std::unique_ptr<juce::XmlElement> processorXml (const juce::MemoryBlock& processorState)
{
    return juce::AudioProcessor::getXmlFromBinary (processorState.getData(), static_cast<int> (processorState.getSize()));
}

std::optional<double> paramValueIn (const juce::XmlElement& state, const char* paramId)
{
    // Only direct PARAM children are searched, and the first one whose id matches and that has a
    // value wins.
    for (auto* param : state.getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == paramId && param->hasAttribute ("value"))
            return param->getDoubleAttribute ("value");
    return std::nullopt;
}
} // namespace gravelo::host
