#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// A drop shadow drawn once, as juce::DropShadow::drawForPath draws it into a transparent image
// of view units, so a view can lay it down again (at any density) without blurring again: the
// blur is most of the cost of painting the pedal after a resize. clipBounds is the area the
// shadow would have been drawn into; the shadow is cut where drawForPath would cut it.
struct DropShadowImage
{
    juce::Image image;       // premultiplied colour of the shadow, ARGB
    juce::Point<int> origin; // where image's top left lies, in view units
};

DropShadowImage renderDropShadow (const juce::Path& path, const juce::DropShadow& shadow, juce::Rectangle<int> clipBounds);
} // namespace artwork
