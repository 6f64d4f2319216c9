#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The two jack sockets on the pedal's top edge, in view units. Leaves g's state as it found it.
void paintJackSockets (juce::Graphics& g, juce::Rectangle<int> pedalImageArea);
} // namespace artwork
