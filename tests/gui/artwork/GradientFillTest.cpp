/*
 * Compares artwork::fillRectWithGradient with the framework's own gradient fill, exactly, for five
 * gradients at scales 1, 2 and 2.5, with and without the rounded body as clip. Both images first
 * get the same opaque diagonal ground, so translucent stops are checked as blends. The expected
 * image is painted through Graphics with a scale transform and reduceClipRegion. The result under
 * test is filled through BitmapData, with an EdgeTable built from the same path and transform.
 */
#include "gui/artwork/GradientFill.h"

#include "gui/GuiTestSupport.h"

namespace
{
constexpr float kW = 540.0f, kH = 514.0f;

struct Gradients
{
    const char* name;
    juce::ColourGradient gradient;
};

// The kinds the enclosure uses: linear across the diagonal with several stops, radial centred
// off the image, radial within it, and a vertical one.
std::vector<Gradients> gradients()
{
    // Transparent at both ends, with stops at 0.17, 0.205 and 0.58, which makes a sharp bright
    // band near the start.
    juce::ColourGradient bands (juce::Colour (0x00fff0e0u), 0.0f, 0.0f, juce::Colour (0x00fff0e0u), 0.9f * kW, 0.75f * kH, false);
    bands.addColour (0.17, juce::Colour (0x0ffff0e0u));
    bands.addColour (0.205, juce::Colour (0x47fff0e0u));
    bands.addColour (0.58, juce::Colour (0x17fff0e0u));

    // The centre has a negative y, so it lies above the image, and the radius is 1.05 of the
    // width.
    juce::ColourGradient tint (juce::Colour (0xd93c3b3eu), 0.22f * kW, -0.08f * kH, juce::Colour (0x003c3b3eu),
                               0.22f * kW + 1.05f * kW, -0.08f * kH, true);
    tint.addColour (0.45, juce::Colour (0x593c3b3eu));

    return {
        { "linear", bands },
        { "shade", juce::ColourGradient (juce::Colours::transparentBlack, 0.3f * kW, 0.15f * kH, juce::Colour (0x52000000u), kW, 0.9f * kH, false) },
        { "radial above", tint },
        { "radial inside", juce::ColourGradient (juce::Colour (0xe0ffffffu), 100.0f, 300.0f, juce::Colour (0x10ff0000u), 180.0f, 300.0f, true) },
        { "vertical", juce::ColourGradient (juce::Colours::white, 10.0f, 20.0f, juce::Colour (0x80000000u), 10.0f, 400.0f, false) },
    };
}

class GradientFillTest : public guitest::ThemeGuard, public ::testing::WithParamInterface<float> {};
} // namespace

// Same pixels as the framework's renderer, which the enclosure's light and shade would get
// from Graphics, under the body's clip and without one, over an opaque varied ground.
TEST_P (GradientFillTest, SameAsGraphics)
{
    const float s = GetParam();
    const auto toPixels = juce::AffineTransform::scale (s);
    // Example: scale 2.5 gives 1350 x 1285 pixels; at that scale, body units and pixel edges do
    // not line up.
    const int w = juce::roundToInt (kW * s), h = juce::roundToInt (kH * s);

    juce::Path body;
    body.addRoundedRectangle (0.0f, 0.0f, kW, kH, 24.0f);
    // Starts as the whole image, then is intersected with the body path mapped to pixels, matching
    // the clip that reduceClipRegion gives Graphics.
    juce::EdgeTable bodyClip (juce::RectangleList<int> ({ 0, 0, w, h }));
    bodyClip.clipToEdgeTable (juce::EdgeTable ({ 0, 0, w, h }, body, toPixels));

    for (bool clipped : { false, true })
        for (auto& [name, gradient] : gradients())
        {
            juce::Image expected (juce::Image::ARGB, w, h, false), got (juce::Image::ARGB, w, h, false);

            for (auto* image : { &expected, &got })
            {
                juce::Graphics ground (*image);
                ground.setGradientFill (juce::ColourGradient (juce::Colour (0xff242529u), 0.0f, 0.0f,
                                                              juce::Colour (0xffa08060u), (float) w, (float) h, false));
                ground.fillAll();
            }

            {
                juce::Graphics g (expected);
                g.addTransform (toPixels);

                if (clipped)
                    g.reduceClipRegion (body);

                g.setGradientFill (gradient);
                g.fillRect (juce::Rectangle<float> (kW, kH));
            }

            const juce::Image::BitmapData pixels (got, juce::Image::BitmapData::readWrite);
            // Passing nullptr is the unclipped case; the transform and the kW x kH rectangle match
            // the Graphics call above.
            artwork::fillRectWithGradient (pixels, clipped ? &bodyClip : nullptr, toPixels, { kW, kH }, gradient);

            EXPECT_TRUE (guitest::samePixels (expected, got)) << name << (clipped ? " clipped" : "") << " at " << s;
        }
}

INSTANTIATE_TEST_SUITE_P (Scales, GradientFillTest, ::testing::Values (1.0f, 2.0f, 2.5f));
