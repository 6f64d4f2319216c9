#include "gui/artwork/MakersMark.h"

#include "gui/GuiTestSupport.h"

namespace
{
juce::uint8 alphaAt (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    return ((const juce::PixelARGB*) pixels.getPixelPointer (x, y))->getAlpha();
}

// A mask holding the given alphas, row by row.
juce::Image maskOf (int w, int h, std::function<int (int, int)> alpha)
{
    juce::Image image (juce::Image::ARGB, w, h, true);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour (0xfffff0e0u).withAlpha ((juce::uint8) alpha (x, y)));

    return image;
}
} // namespace

TEST (MakersMark, GlyphsSpanTheMarksBox)
{
    juce::Rectangle<float> span;

    for (auto& glyph : artwork::markGlyphs())
        span = span.isEmpty() ? glyph.getBounds() : span.getUnion (glyph.getBounds());

    EXPECT_EQ (artwork::markGlyphs().size(), 3u);
    EXPECT_NEAR (span.getX(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (span.getY(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (span.getWidth() * artwork::kGlyphScale, artwork::kMarkWidth, 1.0e-3f);
    EXPECT_NEAR (span.getHeight() * artwork::kGlyphScale, artwork::kMarkHeight, 1.0e-3f);
}

TEST (MakersMark, MaskAndRingWidthFollowTheScale)
{
    struct Case
    {
        float scale;
        int width, height, ring;
    };

    for (auto c : { Case { 1.0f, 38, 42, 1 }, Case { 2.0f, 73, 82, 2 }, Case { 2.5f, 91, 102, 2 }, Case { 3.0f, 108, 122, 3 } })
    {
        const auto mask = artwork::markMask (c.scale);
        EXPECT_EQ (mask.getWidth(), c.width) << c.scale;
        EXPECT_EQ (mask.getHeight(), c.height) << c.scale;
        EXPECT_EQ (artwork::markRingRadius (c.scale), c.ring) << c.scale;
    }
}

TEST (MakersMark, ErosionKeepsTheRimWithinTheRadius)
{
    // A 7 x 7 opaque square in an 11 x 11 mask, one half-transparent pixel beside it.
    auto mask = maskOf (11, 11, [] (int x, int y) {
        if (x >= 2 && x <= 8 && y >= 2 && y <= 8)
            return 255;

        return (x == 9 && y == 5) ? 128 : 0;
    });
    artwork::erodeToRing (mask, 1);

    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
        {
            const bool inside = x >= 2 && x <= 8 && y >= 2 && y <= 8;
            const bool rim = inside && (x == 2 || x == 8 || y == 2 || y == 8);
            // (8, 5)'s least neighbour is the half-transparent (9, 5); (9, 5) itself sees 0.
            int expected = rim ? 255 : 0;

            if (x == 8 && y == 5)
                expected = 255 - 128;
            else if (x == 9 && y == 5)
                expected = 128;

            EXPECT_EQ (alphaAt (mask, x, y), expected) << x << ", " << y;
        }

    // The ring is warm white, premultiplied as setPixelAt stores it.
    EXPECT_EQ (mask.getPixelAt (2, 2).getARGB(), 0xfffff0e0u);
}

TEST (MakersMark, ErosionReachesARoundDiscAndCountsPixelsBeyondTheMaskAsEmpty)
{
    // A single empty pixel at (6, 6) in an opaque 13 x 13 mask, radius 2: the ring round it is
    // the disc x^2 + y^2 <= 4 (so (4, 4) and (4, 5) stay empty), and a band two pixels wide
    // runs along the mask's edges.
    auto mask = maskOf (13, 13, [] (int x, int y) { return x == 6 && y == 6 ? 0 : 255; });
    artwork::erodeToRing (mask, 2);

    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
        {
            const int dx = x - 6, dy = y - 6;
            const bool nearHole = dx * dx + dy * dy <= 4 && ! (dx == 0 && dy == 0);
            const bool nearEdge = x < 2 || y < 2 || x > 10 || y > 10;
            EXPECT_EQ (alphaAt (mask, x, y), nearHole || nearEdge ? 255 : 0) << x << ", " << y;
        }
}

TEST (MakersMark, ChipsLandOnlyWhereTheRingIsNearlyOpaque)
{
    const float s = 2.0f;
    const int w = 73, h = 82;

    // Everywhere just too faint, then just opaque enough: none, then all eight.
    EXPECT_TRUE (artwork::placeMarkChips (maskOf (w, h, [] (int, int) { return 199; }), s).empty());
    EXPECT_EQ (artwork::placeMarkChips (maskOf (w, h, [] (int, int) { return 200; }), s).size(), 8u);

    // A small opaque patch: 1200 tries find it only a few times, and every chip sits on it.
    const auto patch = maskOf (w, h, [] (int x, int y) { return x >= 30 && x < 36 && y >= 40 && y < 46 ? 255 : 0; });
    const auto fewer = artwork::placeMarkChips (patch, s);
    EXPECT_GT (fewer.size(), 0u);
    EXPECT_LT (fewer.size(), 8u);

    for (auto& chip : fewer)
    {
        const auto at = (chip.centre - juce::Point<float> (artwork::kMarkLeft, artwork::kMarkTop)) * s;
        EXPECT_GE (alphaAt (patch, (int) at.x, (int) at.y), 200);
        EXPECT_TRUE (chip.shape.getBounds().expanded (0.01f).contains (chip.centre));
    }

    // On the real mark: the chips sit on its ring.
    auto ring = artwork::markMask (s);
    artwork::erodeToRing (ring, artwork::markRingRadius (s));
    const auto chips = artwork::placeMarkChips (ring, s);
    EXPECT_EQ (chips.size(), 8u);

    for (auto& chip : chips)
    {
        const auto at = (chip.centre - juce::Point<float> (artwork::kMarkLeft, artwork::kMarkTop)) * s;
        EXPECT_GE (alphaAt (ring, (int) at.x, (int) at.y), 200);
    }
}

TEST (MakersMark, LogoLayerIsTransparentAwayFromTheMark)
{
    const float s = 2.0f;
    const auto logo = artwork::renderMakersMark (1080, 1028, s);
    const auto box = juce::Rectangle<float> (artwork::kMarkLeft, artwork::kMarkTop, artwork::kMarkWidth, artwork::kMarkHeight)
                         .expanded (2.0f)
        * s;
    const juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::readOnly);
    int outside = 0, onMark = 0;

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (((const juce::PixelARGB*) pixels.getPixelPointer (x, y))->getAlpha() != 0)
                ++(box.contains ((float) x, (float) y) ? onMark : outside);

    EXPECT_EQ (outside, 0);
    EXPECT_GT (onMark, 500);
}
