#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// dest[i].blend (src[i]) for n neighbouring pixels, four at a time where the processor allows,
// with the framework's integer arithmetic: each channel becomes s + ((d * (256 - sa)) >> 8),
// capped at 255.
void blendPixels (juce::PixelARGB* dest, const juce::PixelARGB* src, int n) noexcept;
} // namespace artwork
