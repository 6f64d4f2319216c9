/*
 * Checks the 256 x 256 grain tile pixel by pixel against noise regenerated from the same generator
 * seed. Each pixel's value n is three uniforms summed minus 1.5. Positive n becomes premultiplied
 * white at alpha 0.045n, and the rest becomes black at alpha 0.06|n|. Tallies of transparent,
 * white and black pixels show every branch was reached.
 */
#include "gui/artwork/FilmGrain.h"

#include "Lcg48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST (FilmGrain, EveryPixelIsTheNoiseAsPremultipliedWhiteOrBlack)
{
    const auto tile = artwork::renderGrainTile();
    ASSERT_EQ (tile.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (tile.getWidth(), 256);
    ASSERT_EQ (tile.getHeight(), 256);

    const juce::Image::BitmapData data (tile, juce::Image::BitmapData::readOnly);
    artworktest::Lcg48 r (424242);
    int transparent = 0, whites = 0, blacks = 0, wrong = 0;

    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const float a = r.nextFloat(), b = r.nextFloat(), c = r.nextFloat();
            const float n = a + b + c - 1.5f;
            // Because |n| is at most 1.5, alpha peaks at 0.0675 for white and 0.09 for black.
            // Example: n = 1 gives a8 = round(11.475) = 11 and v = (2805 + 127) >> 8 = 11.
            const float alpha = n > 0 ? std::min (1.0f, 0.045f * n) : std::min (1.0f, -0.06f * n);
            const auto a8 = (juce::uint32) std::nearbyint (255.0f * alpha);
            // Stored premultiplied: white's channels scale with alpha, black's stay 0.
            const juce::uint32 v = n > 0 ? (255 * a8 + 127) >> 8 : 0;
            // White rounds to a8 = 0 whenever n < about 0.0436, giving a fully transparent pixel.
            const juce::uint32 expected = a8 == 0 ? 0 : (a8 << 24 | v << 16 | v << 8 | v);

            const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            const auto got = p->getInARGBMaskOrder();
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << got << " expected " << expected;

            transparent += a8 == 0 ? 1 : 0;
            whites += (a8 > 0 && n > 0) ? 1 : 0;
            blacks += (a8 > 0 && n <= 0) ? 1 : 0;
        }

    EXPECT_EQ (wrong, 0);
    // All three kinds occur, so each rule above was exercised.
    EXPECT_GT (transparent, 100);
    EXPECT_GT (whites, 10000);
    EXPECT_GT (blacks, 10000);
}
