#pragma once

#include "HostedPlugin.h"

#include <optional>

// The processor's own state block travels inside each host's saved state:
// - JUCE's VST3 host saves the binary-XML element "VST3PluginState" whose "IComponent" child holds,
//   base64-encoded, what JUCE's VST3 wrapper writes: the processor block, then the wrapper's private
//   data (an int64 0, a value tree, its size as int64 and "JUCEPrivateData").
// - JUCE's LV2 host saves Turtle text from lilv; JUCE's LV2 wrapper stores the processor block,
//   base64-encoded, as the string property <URI:StateString>.
// A state moves between the formats by putting one host's processor block into a state the other
// host saved, in place of that host's own block.
namespace gravelo::host
{
std::optional<juce::MemoryBlock> processorStateIn (Format format, const juce::MemoryBlock& hostState);

// hostState with its processor block replaced by processorState.
std::optional<juce::MemoryBlock> withProcessorState (Format format, const juce::MemoryBlock& hostState,
                                                     const juce::MemoryBlock& processorState);

// The XML inside a processor block ("VC2!" binary XML), and one "PARAM" value in it.
std::unique_ptr<juce::XmlElement> processorXml (const juce::MemoryBlock& processorState);
std::optional<double> paramValueIn (const juce::XmlElement& state, const char* paramId);
} // namespace gravelo::host
