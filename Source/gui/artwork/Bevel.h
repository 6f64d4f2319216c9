#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The rim's bevel: a quarter-round band 6 units wide inside the body outline (W x H view
// units, corner radius 24), lit from the upper left with a glint mirrored to the upper right.
// Blended into `paint` pixel for pixel, as drawing a separate layer of the same size would.
void applyBevel (juce::Image& paint, float W, float H, float s);

// The layer's pixel at view position (px, py) measured from the body's centre, s pixels per
// unit: warm white where the rim catches light, black where it turns away, transparent off
// the band or where its alpha rounds to 0.
juce::PixelARGB bevelPixel (double px, double py, float W, float H, float s);
} // namespace artwork
