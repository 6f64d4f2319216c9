#pragma once

#include <juce_core/juce_core.h>

// Which machine a figure comes from: the processor as the kernel reports it and the block
// kernels the plug-in picks on it.
namespace gravelo::peers
{
juce::String describeMachine();
} // namespace gravelo::peers
