/*
 * Checks the rendered backdrop against values recomputed here from scratch. formulaPixels rebuilds
 * each pixel from three scales of smoothed value noise, an off-centre glow, a vignette and grain,
 * all drawn from the test's own 48-bit generator. specks replays the speck layout, so the first
 * test can skip every pixel a speck might touch and the second can check the blend at lone speck
 * centres. The image is twice the view's size each way, so the helpers take the view size and
 * double it. The remaining tests cover repeatability, independence from gLightMode, null images
 * for empty views, and banded rendering matching a single pass.
 */
#include "gui/artwork/Backdrop.h"

#include "Lcg48.h"
#include "gui/GuiTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using artworktest::Lcg48;

// Value noise evaluated straight from its definition, one sample at a time.
struct NoiseGrid
{
    // There is one node every viewCell view units, plus two spare nodes per axis; cell is doubled
    // because samples are taken in image pixels. Example: view width 690 with viewCell 130 gives
    // 690/130 + 2 = 7 columns spaced 260 pixels apart. Node values are drawn row by row, uniform
    // in [-1, 1), so the draw order is part of the expected output.
    NoiseGrid (int viewW, int viewH, int viewCell, int seed)
        : cols (viewW / viewCell + 2), rows (viewH / viewCell + 2), cell (2.0f * (float) viewCell)
    {
        Lcg48 r (seed);
        for (int i = 0; i < cols * rows; ++i)
            v.push_back (2.0f * r.nextFloat() - 1.0f);
    }

    float sample (float x, float y) const
    {
        // x and y are never negative here, so truncation acts as floor and fx, fy fall in [0, 1).
        const int col = (int) (x / cell), row = (int) (y / cell);
        const float fx = x / cell - (float) col, fy = y / cell - (float) row;
        // Clamping to the last node keeps neighbour lookups inside v at the far edge instead of
        // reading past the row.
        const int c0 = std::min (col, cols - 1), c1 = std::min (col + 1, cols - 1);
        const int r0 = std::min (row, rows - 1), r1 = std::min (row + 1, rows - 1);
        // The smoothstep weight 3f^2 - 2f^3 gives the interpolation zero slope at each node, so
        // cell borders show no creases.
        const float sx = (3.0f - 2.0f * fx) * (fx * fx), sy = (3.0f - 2.0f * fy) * (fy * fy);
        auto at = [this] (int r, int c) { return v[(size_t) (r * cols + c)]; };
        const float top = at (r0, c0) + (at (r0, c1) - at (r0, c0)) * sx;
        const float bottom = at (r1, c0) + (at (r1, c1) - at (r1, c0)) * sx;
        return top + (bottom - top) * sy;
    }

    int cols, rows;
    float cell;
    std::vector<float> v;
};

// Rounds to the nearest integer under the current rounding mode, then clamps, so overshoot from
// glow or grain saturates at 0 or 255.
int channel (float v) { return std::clamp ((int) std::nearbyint (v), 0, 255); }

// The backdrop before its specks, as 0xAARRGGBB per pixel, rows first.
std::vector<juce::uint32> formulaPixels (int viewW, int viewH, bool light)
{
    const int w = 2 * viewW, h = 2 * viewH;
    const float iw = (float) w, ih = (float) h;
    // Each octave has its own cell size and seed, and its own generator, so building the grids
    // never advances the grain generator r.
    const NoiseGrid a (viewW, viewH, 130, 11), b (viewW, viewH, 45, 23), c (viewW, viewH, 14, 37);
    // Three draws per pixel in row-major order; the loops must visit pixels in the renderer's
    // order or every later grain value shifts.
    Lcg48 r (690614);
    std::vector<juce::uint32> out;
    out.reserve ((size_t) (w * h));

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float fx = (float) x, fy = (float) y;
            const float dx = fx - 0.18f * iw, dy = fy - 0.05f * ih;
            // Distance from a point 18% across and 5% down, in units of 0.95 of the width; glow15
            // is 15 there and about 1.66 at d = 1.
            const float d = std::sqrt (dx * dx + dy * dy) / (0.95f * iw);
            const float glow15 = 15.0f * std::exp (-2.2f * (d * d));
            const float noise = 5.5f * a.sample (fx, fy) + 3.5f * b.sample (fx, fy) + 1.6f * c.sample (fx, fy);
            const float g1 = r.nextFloat(), g2 = r.nextFloat(), g3 = r.nextFloat();
            // The sum of three uniforms minus 1.5 lies in [-1.5, 1.5] with mean 0 and peaks at the
            // centre.
            const float grain = g1 + g2 + g3 - 1.5f;
            const float ux = fx / iw - 0.5f, uy = fy / ih - 0.5f;
            // Zero wherever 2(ux^2 + uy^2) < 0.1, which is within about 0.22 of the centre; at a
            // corner, ux = uy = 0.5 gives -14 * 0.9 = -12.6.
            const float vignette = -14.0f * std::max (0.0f, 2.0f * (ux * ux + uy * uy) - 0.1f);
            // The bracketing fixes the order of float additions, because exact equality with the
            // renderer depends on it. The light theme sits near 206 with gentler grain; the dark
            // theme sits near 15.
            const float e = light ? 6.0f * grain + ((1.2f * vignette + (1.1f * glow15 + 206.0f)) + noise)
                                  : 9.0f * grain + ((vignette + (glow15 + 15.0f)) + noise);
            const float blueOffset = light ? -4.0f : 1.2f;
            // The glow's warm tint adds fully to red, a quarter to green and subtracts 0.8 of it
            // from blue; alpha is opaque.
            const float warm = 0.11f * glow15;
            out.push_back (0xff000000u | (juce::uint32) channel (e + warm) << 16
                           | (juce::uint32) channel (e + 0.25f * warm) << 8
                           | (juce::uint32) channel ((blueOffset + e) - 0.8f * warm));
        }

    return out;
}

struct Speck
{
    float x, y, w, h, alpha;
    bool white;
};

// Count example: a 1380 x 1192 image gets 1644960 / 900 = 1827 specks. Each speck takes seven
// draws in a fixed order. Width is 0.8 to 3.0 pixels and height is 0.6 to 1.0 of the width. 30%
// are white at alpha 0.03 to 0.07; the rest are dark at 0.1 to 0.28.
std::vector<Speck> specks (int imageW, int imageH)
{
    Lcg48 r (31337);
    std::vector<Speck> out ((size_t) (imageW * imageH / 900));

    for (auto& s : out)
    {
        const float a = r.nextFloat(), b = r.nextFloat();
        s.w = b * (2.2f * a) + 0.8f;
        s.white = r.nextFloat() < 0.3f;
        const float t = r.nextFloat();
        s.alpha = s.white ? 0.03f + 0.04f * t : 0.1f + 0.18f * t;
        s.x = (float) imageW * r.nextFloat();
        s.y = (float) imageH * r.nextFloat();
        s.h = s.w * (0.6f + 0.4f * r.nextFloat());
    }

    return out;
}

// Pixels that a speck's antialiased edge could reach, with a pixel to spare.
juce::Rectangle<int> reach (const Speck& s)
{
    // Example: x = 10.3, w = 1.5 gives x0 = 9 and right edge ceil(11.8) + 1 = 13, so 4 pixels; no
    // reach is wider than 6.
    const int x0 = (int) std::floor (s.x) - 1, y0 = (int) std::floor (s.y) - 1;
    return { x0, y0, (int) std::ceil (s.x + s.w) + 1 - x0, (int) std::ceil (s.y + s.h) + 1 - y0 };
}

// Reads the stored value as 0xAARRGGBB, so it can be compared directly with formulaPixels.
juce::uint32 pixel (const juce::Image::BitmapData& d, int x, int y)
{
    return reinterpret_cast<const juce::PixelARGB*> (d.getPixelPointer (x, y))->getInARGBMaskOrder();
}

struct Size
{
    int w, h;
};
} // namespace

using Backdrop = guitest::ThemeGuard;

TEST_F (Backdrop, EveryPixelClearOfSpecksFollowsTheFormula)
{
    for (const bool light : { false, true })
        for (const Size s : { Size { 690, 596 }, Size { 131, 47 } })
        {
            const auto image = artwork::renderBackdrop (s.w, s.h, light);
            ASSERT_EQ (image.getWidth(), 2 * s.w);
            ASSERT_EQ (image.getHeight(), 2 * s.h);

            std::vector<bool> covered ((size_t) (image.getWidth() * image.getHeight()));
            for (const auto& sp : specks (image.getWidth(), image.getHeight()))
            {
                // Clipping to the image keeps specks near the border from indexing outside
                // covered.
                const auto r = reach (sp).getIntersection (image.getBounds());
                for (int y = r.getY(); y < r.getBottom(); ++y)
                    for (int x = r.getX(); x < r.getRight(); ++x)
                        covered[(size_t) (y * image.getWidth() + x)] = true;
            }

            const auto expected = formulaPixels (s.w, s.h, light);
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            int checked = 0, wrong = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto i = (size_t) (y * image.getWidth() + x);
                    if (covered[i])
                        continue;
                    ++checked;
                    // wrong counts every mismatch, but the short-circuit limits the detailed
                    // reports to the first five.
                    if (pixel (data, x, y) != expected[i] && ++wrong <= 5)
                        ADD_FAILURE() << "light " << light << " at " << x << "," << y << ": " << std::hex
                                      << pixel (data, x, y) << " expected " << expected[i];
                }

            EXPECT_EQ (wrong, 0) << "light " << light << ", view " << s.w << "x" << s.h;
            // Each reach covers at most 36 pixels, so specks can mask only a few percent;
            // requiring 90% checked keeps the skip from hiding the image.
            EXPECT_GT (checked, image.getWidth() * image.getHeight() * 9 / 10);
        }
}

TEST_F (Backdrop, SpecksDarkenOrLightenThePixelsTheyCover)
{
    // Lone specks large enough to cover a whole pixel at their centre: that pixel is the formula's
    // colour blended with the speck's (white or black at its alpha).
    const auto image = artwork::renderBackdrop (690, 596, false);
    const auto expected = formulaPixels (690, 596, false);
    const auto all = specks (image.getWidth(), image.getHeight());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int dark = 0, lightCount = 0;

    for (const auto& s : all)
    {
        const float cx = s.x + s.w / 2, cy = s.y + s.h / 2;
        const int px = (int) std::floor (cx), py = (int) std::floor (cy);
        // The pixel's four corners must lie inside the ellipse with margin (0.9 of its normalised
        // radius), so the whole pixel has full coverage and no partial antialiasing.
        auto inside = [&] (float x, float y) { return std::pow ((x - cx) / (s.w / 2), 2.0f) + std::pow ((y - cy) / (s.h / 2), 2.0f) <= 0.9f; };
        // A speck counts as lone only if no other speck's reach meets its own, so no second blend
        // touches the pixel.
        const bool alone = std::none_of (all.begin(), all.end(), [&] (const Speck& o) { return &o != &s && reach (o).intersects (reach (s)); });

        if (! alone || px + 1 >= image.getWidth() || py + 1 >= image.getHeight()
            || ! (inside ((float) px, (float) py) && inside (px + 1.0f, (float) py) && inside ((float) px, py + 1.0f)
                  && inside (px + 1.0f, py + 1.0f)))
            continue;

        const auto base = juce::Colour (expected[(size_t) (py * image.getWidth() + px)]);
        const auto got = juce::Colour (pixel (data, px, py));
        // Alpha is quantised to 8 bits, as a colour's alpha would be, before predicting the blend.
        const float alpha = (float) juce::roundToInt (255.0f * s.alpha) / 255.0f;
        const float target = s.white ? 255.0f : 0.0f;

        for (auto [b, g] : { std::pair { base.getRed(), got.getRed() }, std::pair { base.getGreen(), got.getGreen() },
                             std::pair { base.getBlue(), got.getBlue() } })
            EXPECT_NEAR ((float) g, (float) b + (target - (float) b) * alpha, 1.5f) << px << "," << py;

        (s.white ? lightCount : dark)++;
    }

    // Requiring several of each kind makes sure both the white and the dark blend were actually
    // tested.
    EXPECT_GT (dark, 10);
    EXPECT_GT (lightCount, 3);
}

TEST_F (Backdrop, SameSizeAndThemeGiveIdenticalPixelsAndTheOtherThemeDiffers)
{
    const auto dark = artwork::renderBackdrop (345, 298, false);
    EXPECT_TRUE (guitest::samePixels (dark, artwork::renderBackdrop (345, 298, false)));

    // The theme flag of the process plays no part: only the argument does.
    gLightMode = true;
    EXPECT_TRUE (guitest::samePixels (dark, artwork::renderBackdrop (345, 298, false)));
    EXPECT_FALSE (guitest::samePixels (dark, artwork::renderBackdrop (345, 298, true)));
}

TEST_F (Backdrop, EmptyViewGivesNoImage)
{
    for (const Size s : { Size { 0, 596 }, Size { 690, 0 }, Size { -5, 10 } })
        EXPECT_TRUE (artwork::renderBackdrop (s.w, s.h, false).isNull()) << s.w << "x" << s.h;
}

// Bands of rows rendered side by side make exactly the pixels of one pass over all rows.
TEST_F (Backdrop, AnyNumberOfBandsGivesThePixelsOfOnePass)
{
    for (const bool light : { false, true })
    {
        const auto onePass = artwork::renderBackdrop (345, 298, light, 1);
        // 596 rows split evenly into 2 bands but not into 3 or 7, so uneven band edges are covered
        // too.
        for (const int bands : { 2, 3, 7 })
            EXPECT_TRUE (guitest::samePixels (onePass, artwork::renderBackdrop (345, 298, light, bands))) << bands << " bands";
    }
}
