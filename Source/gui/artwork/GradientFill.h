#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// Graphics::setGradientFill (gradient) then Graphics::fillRect (area) on a context whose
// transform is `transform` (a scale, no rotation) and whose clip is `clip` (nullptr: the whole
// image), with the same pixels as the framework's software renderer. The enclosure lays eight
// such gradients over a million pixels each; the renderer's general per-pixel loop made them a
// third of the rendering.
void fillRectWithGradient (const juce::Image::BitmapData& pixels, const juce::EdgeTable* clip,
                           const juce::AffineTransform& transform, juce::Rectangle<float> area,
                           const juce::ColourGradient& gradient);
} // namespace artwork
