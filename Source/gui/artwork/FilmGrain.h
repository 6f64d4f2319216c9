#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
inline constexpr int kGrainTileSize = 256;

// A 256 x 256 tile of fine film grain (faint white and black dots on transparent), laid over
// the whole view at half scale.
juce::Image renderGrainTile();
} // namespace artwork
