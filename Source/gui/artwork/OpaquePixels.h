#pragma once

#include <juce_graphics/juce_graphics.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Opaque ARGB pixels from float channel values: each rounded to the nearest integer (ties to
// even, as juce::roundToInt) and clamped to 0..255. Values must lie within the int range.
// p points at a pixel of an ARGB image.
namespace artwork
{
inline void storeOpaquePixel (float red, float green, float blue, juce::uint8* p) noexcept
{
    auto channel = [] (float v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v)); };
    reinterpret_cast<juce::PixelARGB*> (p)->setARGB (255, channel (red), channel (green), channel (blue));
}

#if defined(__SSE2__)
// Four pixels at once, the same values: cvtps rounds to nearest even under the default rounding
// mode, the two saturating packs clamp, and the interleave gives PixelARGB's byte order on x86
// (blue, green, red, alpha).
inline void storeOpaquePixels4 (__m128 red, __m128 green, __m128 blue, juce::uint8* p) noexcept
{
    const __m128i br = _mm_packs_epi32 (_mm_cvtps_epi32 (blue), _mm_cvtps_epi32 (red)); // b0..b3 r0..r3
    const __m128i ga = _mm_packs_epi32 (_mm_cvtps_epi32 (green), _mm_set1_epi32 (255)); // g0..g3 a0..a3
    const __m128i bg = _mm_unpacklo_epi16 (br, ga);                                     // b0 g0 b1 g1 ..
    const __m128i ra = _mm_unpackhi_epi16 (br, ga);                                     // r0 a0 r1 a1 ..
    const __m128i pixels = _mm_packus_epi16 (_mm_unpacklo_epi32 (bg, ra), _mm_unpackhi_epi32 (bg, ra));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), pixels);
}
#endif
} // namespace artwork
