/*
 * Turns one row's precomputed terms into opaque pixels: three weighted noise octaves interpolated
 * between two grid rows, a vignette that darkens beyond a squared radius, a warm glow that adds
 * red and takes away blue, and grain, each scaled by the theme's tone. With SSE2, four pixels go
 * through at a time and the scalar loop finishes the rest. Both paths apply the same operations in
 * the same order, so a pixel's value does not depend on which path shaded it.
 */
#include "gui/artwork/BackdropRow.h"

#include "gui/artwork/OpaquePixels.h"

#include <algorithm>

namespace artwork
{
namespace
{
// Negative, so the vignette only darkens: it is 0 inside the start radius and grows linearly with
// the squared distance beyond it.
constexpr float kVignetteDepth = -14.0f;
constexpr float kVignetteStart = 0.1f; // the darkening starts this far out (squared, doubled)
constexpr float kWarmth = 0.11f;       // the glow's extra red, less green, less blue
constexpr float kGreenWarmth = 0.25f;
constexpr float kBlueCooling = 0.8f;
} // namespace

void shadeBackdropRow (const BackdropRow& r, int count, juce::uint8* line) noexcept
{
    const auto& t = r.tone;
    int x = 0;

#if defined(__SSE2__)
    // Four pixels at a time with the same operations in the same order as the loop below: each
    // lane is the IEEE result of the scalar formula.
    auto set = [] (float v) { return _mm_set1_ps (v); };
    const __m128 two = set (2.0f), start = set (kVignetteStart), depth = set (kVignetteDepth), zero = _mm_setzero_ps();
    const __m128 warmth = set (kWarmth), greenWarmth = set (kGreenWarmth), blueCooling = set (kBlueCooling);
    const __m128 grainGain = set (t.grain), vignetteGain = set (t.vignette), glowGain = set (t.glow), base = set (t.base);
    const __m128 blueOffset = set (t.blueOffset), down = set (r.vignetteDown);
    __m128 weight[BackdropRow::kOctaves], rowWeight[BackdropRow::kOctaves];
    for (int k = 0; k < BackdropRow::kOctaves; ++k)
    {
        weight[k] = set (r.noiseWeight[k]);
        rowWeight[k] = set (r.noiseRowWeight[k]);
    }

    // x stops at the last multiple of 4 that fits in count; for example, count 10 shades pixels
    // 0..7 here and leaves 8 and 9 to the scalar loop.
    for (; x + 4 <= count; x += 4)
    {
        auto octave = [&] (int k) {
            const __m128 v = _mm_add_ps (_mm_loadu_ps (r.noiseTop[k] + x), _mm_mul_ps (_mm_loadu_ps (r.noiseSpan[k] + x), rowWeight[k]));
            return _mm_mul_ps (weight[k], v);
        };
        const __m128 noise = _mm_add_ps (_mm_add_ps (octave (0), octave (1)), octave (2));
        const __m128 fall = _mm_sub_ps (_mm_mul_ps (two, _mm_add_ps (_mm_loadu_ps (r.vignetteAcross + x), down)), start);
        const __m128 vignette = _mm_mul_ps (depth, _mm_max_ps (fall, zero)); // fall > 0 ? fall : 0
        const __m128 glow = _mm_loadu_ps (r.glow + x);
        // The additions are grouped exactly as in the scalar rest below; float addition is not
        // associative, so regrouping them would change the low bits.
        const __m128 rest = _mm_add_ps (_mm_add_ps (_mm_mul_ps (vignetteGain, vignette), _mm_add_ps (_mm_mul_ps (glowGain, glow), base)), noise);
        const __m128 warm = _mm_mul_ps (warmth, glow);
        const __m128 e = _mm_add_ps (_mm_mul_ps (grainGain, _mm_loadu_ps (r.grain + x)), rest);
        storeOpaquePixels4 (_mm_add_ps (e, warm), _mm_add_ps (e, _mm_mul_ps (greenWarmth, warm)),
                            _mm_sub_ps (_mm_add_ps (blueOffset, e), _mm_mul_ps (blueCooling, warm)), line + 4 * x);
    }
#endif

    // Starts where the SSE2 loop stopped, or at 0 when that loop is not compiled.
    for (; x < count; ++x)
    {
        auto octave = [&] (int k) { return r.noiseWeight[k] * (r.noiseTop[k][x] + r.noiseSpan[k][x] * r.noiseRowWeight[k]); };
        const float noise = (octave (0) + octave (1)) + octave (2);
        // At the image centre both squares are 0, so fall is -0.1 and the vignette is 0; at a
        // corner each square is 0.25, so fall is 0.9 and the vignette is -12.6.
        const float vignette = kVignetteDepth * std::max (0.0f, 2.0f * (r.vignetteAcross[x] + r.vignetteDown) - kVignetteStart);
        const float glow = r.glow[x];
        const float rest = (t.vignette * vignette + (t.glow * glow + t.base)) + noise;
        const float warm = kWarmth * glow;
        const float e = t.grain * r.grain[x] + rest;
        // Red gets all of the glow's warmth and green a quarter of it; blue loses 0.8 of it and
        // takes the theme's offset.
        storeOpaquePixel (e + warm, e + kGreenWarmth * warm, (t.blueOffset + e) - kBlueCooling * warm, line + 4 * x);
    }
}
} // namespace artwork
