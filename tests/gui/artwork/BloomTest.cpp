#include "gui/artwork/Bloom.h"

#include "gui/GuiTestSupport.h"

namespace
{
// The box filter as written down: each output the plain mean of the inputs within the radius
// that lie inside, without running sums.
std::vector<float> slowBlur (std::vector<float> v, int w, int h, int radius)
{
    std::vector<float> tmp (v.size());

    auto pass = [&] (const std::vector<float>& in, std::vector<float>& out, bool across) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                double sum = 0.0;
                int n = 0;

                for (int k = -radius; k <= radius; ++k)
                {
                    const int xx = across ? x + k : x, yy = across ? y : y + k;

                    if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                    {
                        sum += in[(size_t) (yy * w + xx)];
                        ++n;
                    }
                }

                out[(size_t) (y * w + x)] = (float) (sum / n);
            }
    };

    for (int round = 0; round < 3; ++round)
    {
        pass (v, tmp, true);
        pass (tmp, v, false);
    }

    return v;
}
} // namespace

TEST (Bloom, BrightnessCountsOnlyWhatIsBrighterThanAThirdOfWhite)
{
    struct Case
    {
        juce::Colour colour;
        float expected;
    };

    // (a * (0.3 r + 0.59 g + 0.11 b) - 0.32) / 0.68, channels unpremultiplied, worked by hand.
    const Case cases[] {
        { juce::Colour (0xffffffffu), 1.0f },
        { juce::Colour (0xff00ff00u), (0.59f - 0.32f) / 0.68f }, // 0.397
        { juce::Colour (0xffff0000u), 0.0f },                    // 0.3 is below the threshold
        // Half alpha halves it; stored premultiplied as 127 and read back as 127 * 255 / 128 = 253.
        { juce::Colour (0x80ffffffu), (128.0f / 255.0f * 253.0f / 255.0f - 0.32f) / 0.68f }, // 0.262
        { juce::Colour (0xff808080u), (128.0f / 255.0f - 0.32f) / 0.68f },
        { juce::Colour (0x00ffffffu), 0.0f },
    };

    juce::Image source (juce::Image::ARGB, (int) std::size (cases), 1, true);

    for (int i = 0; i < (int) std::size (cases); ++i)
        source.setPixelAt (i, 0, cases[i].colour);

    const auto v = artwork::bloomBrightness (source);
    ASSERT_EQ (v.size(), std::size (cases));

    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR (v[i], cases[i].expected, 2.0e-3f) << i;
}

TEST (Bloom, BoxBlurMatchesThePlainMeanAndShrinksItsWindowAtTheBorders)
{
    const int w = 37, h = 23;
    juce::Random r (5);
    std::vector<float> noise ((size_t) (w * h));

    for (auto& v : noise)
        v = r.nextFloat() < 0.2f ? r.nextFloat() : 0.0f;

    auto blurred = noise;
    artwork::boxBlur3 (blurred, w, h, 4);
    const auto expected = slowBlur (noise, w, h, 4);

    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR (blurred[i], expected[i], 1.0e-6f) << i;

    // A uniform field stays uniform right up to the edges: no zeros are read in from outside.
    std::vector<float> flat ((size_t) (w * h), 0.75f);
    artwork::boxBlur3 (flat, w, h, 4);

    for (auto v : flat)
        ASSERT_NEAR (v, 0.75f, 1.0e-6f);

    // Narrower than the window: everything becomes the mean.
    std::vector<float> tiny { 1.0f, 0.0f, 0.0f };
    artwork::boxBlur3 (tiny, 3, 1, 4);

    for (auto v : tiny)
        EXPECT_NEAR (v, 1.0f / 3.0f, 1.0e-6f);
}

TEST (Bloom, GlowIsWarmWhiteAtAlphaCappedAtHalf)
{
    const std::vector<float> v { -0.2f, 0.0f, 0.1f, 0.3125f, 1.0f };
    const auto image = artwork::bloomImage (v, 5, 1);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    auto at = [&] (int x) { return ((const juce::PixelARGB*) pixels.getPixelPointer (x, 0))->getNativeARGB(); };

    EXPECT_EQ (at (0), 0u);
    EXPECT_EQ (at (1), 0u);
    // 1.6 * 0.1 = 0.16: alpha round (40.8) = 41, channels (c * 41 + 127) >> 8.
    EXPECT_EQ (at (2), 0x29292624u);
    // 1.6 * 0.3125 = 0.5 and anything brighter: alpha round (127.5) = 128.
    EXPECT_EQ (at (3), 0x807f7870u);
    EXPECT_EQ (at (4), 0x807f7870u);
}

TEST (Bloom, GlowsAroundTheBrightPartsOnly)
{
    // A white square on a dark pedal: the glow spreads 12 units beyond it (three passes of
    // radius 4) and stops there.
    const juce::Rectangle<int> pedal (40, 40, 100, 80);
    juce::Image paint (juce::Image::ARGB, 100, 80, true), logo (juce::Image::ARGB, 100, 80, true);
    paint.clear (paint.getBounds(), juce::Colour (0xff242529u));
    paint.clear ({ 40, 30, 10, 10 }, juce::Colours::white);

    const auto area = artwork::bloomArea (pedal, { 0, 0, 400, 300 });
    const auto glow = artwork::renderBloom (area, pedal, paint, logo);
    ASSERT_EQ (area, juce::Rectangle<int> (10, 10, 160, 140));

    auto alpha = [&] (int viewX, int viewY) { return glow.getPixelAt (viewX - area.getX(), viewY - area.getY()).getAlpha(); };
    EXPECT_EQ (alpha (85, 75), 128); // the square's middle, (80..90, 70..80)
    EXPECT_GT (alpha (92, 75), 0);   // just beside it
    EXPECT_EQ (alpha (103, 75), 0);  // 13 beyond its edge
    EXPECT_EQ (alpha (60, 100), 0);  // dark paint does not glow
}
