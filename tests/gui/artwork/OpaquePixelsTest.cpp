/*
 * Checks that artwork::storeOpaquePixel, and on SSE2 builds artwork::storeOpaquePixels4, pack
 * float red, green and blue into opaque four-byte pixels, rounded and clamped as kCases lists.
 * Each pixel takes its channels from cases i, i + 5 and i + 11, wrapped over the 16 cases. The
 * four-wide store must give the same packed values as the single one.
 */
#include "gui/artwork/OpaquePixels.h"

#include <gtest/gtest.h>

namespace
{
// Channel values and the bytes they must give: nearest integer, halves to even, clamped.
struct Case
{
    float value;
    juce::uint8 byte;
};

const Case kCases[] = { { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { 127.49f, 127 }, { 127.51f, 128 }, { 254.5f, 254 }, { 255.49f, 255 }, { 255.5f, 255 }, { 300.0f, 255 }, { 1.0e6f, 255 }, { -0.5f, 0 }, { -0.0f, 0 }, { -3.0f, 0 }, { -1.0e6f, 0 }, { 17.0f, 17 }, { 200.7f, 201 } };

// Red, green and blue from three different cases, so that a mixed-up channel order shows.
void expectPixel (const juce::uint8* p, size_t i)
{
    const auto px = reinterpret_cast<const juce::PixelARGB*> (p)->getInARGBMaskOrder();
    const auto n = std::size (kCases);
    // For i = 0 the channels are 0.5, 254.5 and -0.0, so the expected word is 0xff00fe00.
    const juce::uint32 expected = 0xff000000u | (juce::uint32) kCases[i].byte << 16
        | (juce::uint32) kCases[(i + 5) % n].byte << 8 | kCases[(i + 11) % n].byte;
    EXPECT_EQ (px, expected) << "case " << i;
}
} // namespace

TEST (OpaquePixels, RoundHalfToEvenAndClampEachChannel)
{
    const size_t n = std::size (kCases);
    juce::uint8 line[4 * 16] {};

    for (size_t i = 0; i < n; ++i)
    {
        artwork::storeOpaquePixel (kCases[i].value, kCases[(i + 5) % n].value, kCases[(i + 11) % n].value, line);
        expectPixel (line, i);
    }

#if defined(__SSE2__)
    // With 16 cases the steps start at 0, 4, 8 and 12, so every case also goes through the
    // four-wide store.
    for (size_t i = 0; i + 4 <= n; i += 4)
    {
        float r[4], g[4], b[4];
        for (size_t k = 0; k < 4; ++k)
        {
            r[k] = kCases[i + k].value;
            g[k] = kCases[(i + k + 5) % n].value;
            b[k] = kCases[(i + k + 11) % n].value;
        }
        artwork::storeOpaquePixels4 (_mm_loadu_ps (r), _mm_loadu_ps (g), _mm_loadu_ps (b), line);
        for (size_t k = 0; k < 4; ++k)
            expectPixel (line + 4 * k, i + k);
    }
#endif
}
