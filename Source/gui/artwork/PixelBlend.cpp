/*
 * Composites premultiplied source pixels over destination pixels. Where SSE2 is available it does
 * four at a time, widening each byte to a 16-bit lane. Any pixels left over, or every pixel
 * without SSE2, go through PixelARGB::blend.
 */
#include "gui/artwork/PixelBlend.h"

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define ARTWORK_BLEND_SSE2 1
#endif

namespace artwork
{
void blendPixels (juce::PixelARGB* dest, const juce::PixelARGB* src, int n) noexcept
{
    static_assert (sizeof (juce::PixelARGB) == 4, "four bytes a pixel");
    int i = 0;

   #if ARTWORK_BLEND_SSE2
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);

    // Two pixels per half, one 16-bit lane per channel: d * (256 - sa) stays below 2^16.
    auto half = [&] (__m128i d, __m128i s)
    {
        auto alpha = _mm_shufflelo_epi16 (s, _MM_SHUFFLE (3, 3, 3, 3));
        alpha = _mm_shufflehi_epi16 (alpha, _MM_SHUFFLE (3, 3, 3, 3));
        // Example: d = 200 and sa = 128 keeps (200 * 128) >> 8 = 100 of the destination.
        const auto kept = _mm_srli_epi16 (_mm_mullo_epi16 (d, _mm_sub_epi16 (full, alpha)), 8);
        return _mm_add_epi16 (s, kept);
    };

    // The 0 to 3 pixels left when n is not a multiple of four fall to the scalar loop below.
    for (; i + 4 <= n; i += 4)
    {
        const auto d = _mm_loadu_si128 ((const __m128i*) (dest + i));
        const auto s = _mm_loadu_si128 ((const __m128i*) (src + i));
        const auto lo = half (_mm_unpacklo_epi8 (d, zero), _mm_unpacklo_epi8 (s, zero));
        const auto hi = half (_mm_unpackhi_epi8 (d, zero), _mm_unpackhi_epi8 (s, zero));
        _mm_storeu_si128 ((__m128i*) (dest + i), _mm_packus_epi16 (lo, hi)); // caps at 255
    }
   #endif

    for (; i < n; ++i)
        dest[i].blend (src[i]);
}
} // namespace artwork
