#pragma once

#include "gui/artwork/ShapeFill.h"

#include <array>

// The broad gradients that the paint and the ink texture share: the shade toward the lower
// right and the warm light from the upper left. The ink takes them at its own strengths.
namespace artwork
{
// Black deepening from (0.3 W, 0.15 H) toward (W, 0.9 H), reaching alpha shadeAlpha.
void fillShade (ShapeFill&, float W, float H, juce::uint8 shadeAlpha);

// Warm white pooled at (0.2 W, 0.04 H), radius 0.5 W: alpha centreAlpha there, midAlpha at 0.35.
void fillTopLeftGlow (ShapeFill&, float W, float H, juce::uint8 centreAlpha, juce::uint8 midAlpha);

// Two faint diagonal sheen bands across (0, 0) -> (0.9 W, 0.75 H), one alpha per stop.
using SheenAlphas = std::array<juce::uint8, 10>;
void fillSheenBands (ShapeFill&, float W, float H, const SheenAlphas& alphas);
} // namespace artwork
