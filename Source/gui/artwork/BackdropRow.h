#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The weights that tell the two themes' backdrops apart.
struct BackdropTone
{
    float grain, vignette, glow, base, blueOffset;
};

// One row of the backdrop: the terms that vary along it (one value per pixel) and those fixed
// for the whole row.
struct BackdropRow
{
    static constexpr int kOctaves = 3;

    const float* noiseTop[kOctaves];  // per octave, the value interpolated along the upper grid row
    const float* noiseSpan[kOctaves]; // and the difference down to the lower grid row
    float noiseWeight[kOctaves];      // each octave's share of the noise
    float noiseRowWeight[kOctaves];   // this row's smoothstep weight between the two grid rows
    const float* vignetteAcross;      // (x / iw - 0.5)^2
    float vignetteDown;               // (y / ih - 0.5)^2
    const float* glow;                // the glow, 15 at its centre
    const float* grain;               // the sum of the pixel's three random draws less 1.5
    BackdropTone tone;
};

// Combines the terms into count opaque pixels written to line (an ARGB image row).
void shadeBackdropRow (const BackdropRow& row, int count, juce::uint8* line) noexcept;
} // namespace artwork
