#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The powder-coated body (rounded 24-unit corners) in `paint`: base colour, warm tint, shade,
// specks, chips, sheen, scratches, rub marks, worn edges, edge chips and the light from the
// upper left, all kept inside the body. The chips and scratches also break the ink texture
// `ink`. Both images are W x H view units at s pixels per unit; rng is the main generator.
// rows (image pixels, empty for all) draws only those rows, each exactly as a whole drawing
// gives it, and takes as many draws from rng.
void paintEnclosure (juce::Image& paint, juce::Image& ink, float W, float H, float s, juce::Random& rng,
                     juce::Rectangle<int> rows = {});

// The ink texture's own shading over what paintEnclosure left in it, then its pores; rows as
// for paintEnclosure.
void finishInkTexture (juce::Image& ink, float W, float H, float s, juce::Rectangle<int> rows = {});

juce::Path bodyOutline (float W, float H);
} // namespace artwork
