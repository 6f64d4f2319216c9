#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The soft glow around the bright parts of the pedal and its jack sockets, one pixel per
// view unit, drawn by the view over everything else.
namespace artwork
{
inline constexpr int kBloomMargin = 30;
inline constexpr int kBloomBlurRadius = 4;

// pedalImageArea grown by the margin, within the view's bounds grown by the same margin;
// empty (0, 0, 0, 0) when nothing is left.
juce::Rectangle<int> bloomArea (juce::Rectangle<int> pedalImageArea, juce::Rectangle<int> viewBounds);

// How much each pixel of source glows: its luminance times its alpha above a third of full
// white, rescaled to 0..1. Row by row, width * height values.
std::vector<float> bloomBrightness (const juce::Image& source);

// Three rounds of a horizontal then a vertical box filter of the given radius; near the
// borders the window shrinks. values holds width * height floats, row by row.
void boxBlur3 (std::vector<float>& values, int width, int height, int radius);

// The glow layer: warm white at alpha min(0.5, 1.6 v), transparent where v <= 0.
juce::Image bloomImage (const std::vector<float>& values, int width, int height);

// The whole bloom of the finished pedal images, for `area` (from bloomArea).
juce::Image renderBloom (juce::Rectangle<int> area, juce::Rectangle<int> pedalImageArea,
                         const juce::Image& pedalImage, const juce::Image& logoImage);
} // namespace artwork
