#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The background behind the whole view at twice its size (2W x 2H pixels): value noise,
// a warm glow from the upper left, vignette, grain and specks. Opaque; the same size and
// theme always give the same pixels, however many bands of rows are rendered side by side
// (each on a thread of its own; the default keeps both cores of a small machine busy).
juce::Image renderBackdrop (int viewWidth, int viewHeight, bool light, int bands = 2);
} // namespace artwork
