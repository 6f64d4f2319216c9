#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The background behind the whole view at twice its size (2W x 2H pixels): value noise,
// a warm glow from the upper left, vignette, grain and specks. Opaque; the same size and
// theme always give the same pixels.
juce::Image renderBackdrop (int viewWidth, int viewHeight, bool light);
} // namespace artwork
