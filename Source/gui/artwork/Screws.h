#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The body's dark outline and the four cross-head screws in its corners, in view units.
// Each screw's slot angle is the next draw of rng, the main generator.
void paintOutlineAndScrews (juce::Graphics&, float W, float H, juce::Random& rng);

// One countersunk screw centred at (x, y) with its slot at slotAngle.
void paintScrew (juce::Graphics&, float x, float y, float slotAngle);
} // namespace artwork
