#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The maker's mark embossed on the pedal: three glyphs reduced to their outline, stamped with
// a shadow and a lit face, then worn (dots, smudges, scratches) and chipped.
namespace artwork
{
// The mark's box in view units, relative to the pedal image's top left. Fixed: it centres the
// mark on x = 270, the middle of a 540-unit pedal, and does not follow the pedal's width.
inline constexpr float kMarkLeft = 252.338959f;
inline constexpr float kMarkTop = 183.0f;
inline constexpr float kMarkWidth = 35.322079f;
inline constexpr float kMarkHeight = 40.0f;

// Glyph path units to view units: the glyphs span 28.24 x 31.98 path units.
inline constexpr float kGlyphScale = 1.250781774520874f;

// The three glyphs as SVG path data, each spanning part of (0, 0) .. (28.24, 31.98).
const std::vector<juce::Path>& markGlyphs();

// The ring's width in mask pixels at s pixels per unit: about 0.85 units, at least 1 pixel.
int markRingRadius (float s);

// The glyphs filled in opaque warm white, one pixel per 1/s unit, with a pixel to spare:
// (ceil(kMarkWidth s) + 2) x (ceil(kMarkHeight s) + 2) pixels.
juce::Image markMask (float s);

// Keeps only the glyphs' rims: each pixel becomes warm white at the alpha by which it exceeds
// the smallest alpha within radius pixels of it, pixels outside the mask counting as 0.
void erodeToRing (juce::Image& mask, int radius);

struct MarkChip
{
    juce::Point<float> centre; // in view units
    juce::Path shape;
};

// Up to eight hexagonal chips, each centred where the ring is nearly opaque (alpha >= 200);
// fewer when 1200 tries do not find that many such places.
std::vector<MarkChip> placeMarkChips (const juce::Image& ring, float s);

// The logo layer, width x height pixels at s pixels per unit, transparent off the mark.
juce::Image renderMakersMark (int width, int height, float s);
} // namespace artwork
