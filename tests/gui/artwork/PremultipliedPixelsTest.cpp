#include "gui/artwork/PremultipliedPixels.h"

#include <gtest/gtest.h>

// Pixels written through row pointers must hold what Image::setPixelAt would have stored, or
// the same colour would come out differently depending on how it was written.
TEST (PremultipliedPixels, SameAsSetPixelAtForEveryAlpha)
{
    juce::Image image (juce::Image::ARGB, 256, 1, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (auto rgb : { 0xfffff0e0u, 0xff000000u, 0xffffffffu, 0xff804020u, 0xff01fe7fu })
    {
        const juce::Colour colour (rgb);

        for (int alpha = 0; alpha < 256; ++alpha)
            image.setPixelAt (alpha, 0, colour.withAlpha ((juce::uint8) alpha));

        for (int alpha = 0; alpha < 256; ++alpha)
            EXPECT_EQ (artwork::premultipliedPixel (colour, alpha).getNativeARGB(),
                       artwork::pixelAt (pixels, alpha, 0)->getNativeARGB())
                << std::hex << rgb << std::dec << " at alpha " << alpha;
    }

    // Worked by hand: (255 * 128 + 127) >> 8 = 127, (240 * 128 + 127) >> 8 = 120, ... ; opaque
    // keeps 240, not (240 * 255 + 127) >> 8 = 239.
    EXPECT_EQ (artwork::premultipliedPixel (juce::Colour (0xfffff0e0u), 128).getNativeARGB(), 0x807f7870u);
    EXPECT_EQ (artwork::premultipliedPixel (juce::Colour (0xfffff0e0u), 255).getNativeARGB(), 0xfffff0e0u);
}

TEST (PremultipliedPixels, FloatAlphaRoundsAndClamps)
{
    const std::pair<float, int> cases[] { { -0.5f, 0 }, { 0.0f, 0 }, { 0.001f, 0 }, { 0.002f, 1 }, { 0.25f, 64 }, { 0.998f, 254 }, { 1.0f, 255 }, { 7.0f, 255 } };

    for (auto [a, expected] : cases)
        EXPECT_EQ (artwork::alphaByte (a), expected) << a;
}
