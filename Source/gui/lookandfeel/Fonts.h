#pragma once

#include <juce_graphics/juce_graphics.h>

// The two embedded Jost weights. Heights are JUCE font-height units, not points.
namespace Fonts
{
juce::Typeface::Ptr boldTf();
juce::Typeface::Ptr mediumTf();

juce::Font bold (float height);
juce::Font medium (float height);
} // namespace Fonts
