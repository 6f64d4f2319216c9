#include "gui/artwork/Bevel.h"

#include "gui/GuiTestSupport.h"

namespace
{
constexpr float kW = 540.0f, kH = 514.0f;
constexpr double kDiag = 0.70710678118654752;
// The centres of the upper corners' arcs, from the body's centre: (W/2 - 24, H/2 - 24).
constexpr double kCornerX = 246.0, kCornerY = 233.0;

juce::uint32 argb (juce::PixelARGB p) { return p.getNativeARGB(); }
} // namespace

// Expected pixels worked out by hand from the lighting model (N from the quarter-round profile,
// diffuse against the light less a flat face's, two glints less a flat face's), then rounded to
// an 8-bit alpha and premultiplied.
TEST (Bevel, LitFromTheUpperLeftWithAGlintMirroredToTheUpperRight)
{
    struct Case
    {
        const char* where;
        double px, py;
        float scale;
        juce::uint32 expected;
    };

    const Case cases[] {
        // 3 units inside the outline, halfway across the band.
        { "top", 0.25, -254.0, 2.0f, 0x3e3e3a36 },                                          // V 0.2429: warm white at 62
        { "left", -267.0, 0.25, 2.0f, 0x1111100f },                                         // V 0.0682: faint light at 17
        { "right", 267.0, 0.25, 2.0f, 0x37000000 },                                         // V -0.1947: shade at 55
        { "bottom", 0.25, 254.0, 2.0f, 0x43000000 },                                        // V -0.2394: shade at 67
        { "upper left", -kCornerX - 21 * kDiag, -kCornerY - 21 * kDiag, 2.0f, 0xebeadcce }, // capped at 0.92
        { "upper right", kCornerX + 21 * kDiag, -kCornerY - 21 * kDiag, 2.0f, 0xdbdacdc0 }, // the mirrored glint
        { "near the inner edge", 0.25, -251.5, 2.0f, 0x15151412 },                          // 5.5 in: V 0.0816
        { "lower right, near the rim", kCornerX + 22.5 * kDiag, kCornerY + 22.5 * kDiag, 2.0f, 0x77000000 },
        // 0.2 inside the outline the band fades over the last pixel: 0.4 at 2x, 0.5 at 2.5x.
        { "softened 2x", -kCornerX - 23.8 * kDiag, -kCornerY - 23.8 * kDiag, 2.0f, 0x0a0a0909 },
        { "softened 2.5x", -kCornerX - 23.8 * kDiag, -kCornerY - 23.8 * kDiag, 2.5f, 0x0c0c0b0a },
        // Off the band: inside it, past the outline, and the corner's empty outside.
        { "inside the band", 0.25, -249.0, 2.0f, 0 },
        { "outside", 0.25, -257.5, 2.0f, 0 },
        { "beyond the corner", -268.0, -255.0, 2.0f, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (argb (artwork::bevelPixel (c.px, c.py, kW, kH, c.scale)), c.expected) << c.where;
}

// The bevel is only evaluated where the band can be; that must leave exactly the pixels that
// evaluating every pixel gives, at the corners too and for odd sizes.
TEST (Bevel, BlendsTheLayerIntoEveryPixelOfTheBandAndNoOther)
{
    struct Case
    {
        float W, H, scale;
    };

    for (auto c : { Case { kW, kH, 2.0f }, Case { 101.0f, 77.0f, 2.5f }, Case { 60.0f, 50.0f, 3.0f } })
    {
        const int w = juce::roundToInt (c.W * c.scale), h = juce::roundToInt (c.H * c.scale);
        const juce::Colour ground (0xff242529u);

        juce::Image bevelled (juce::Image::ARGB, w, h, false);
        bevelled.clear (bevelled.getBounds(), ground);
        artwork::applyBevel (bevelled, c.W, c.H, c.scale);

        const juce::Image::BitmapData pixels (bevelled, juce::Image::BitmapData::readOnly);
        int mismatches = 0, touched = 0;

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                auto expected = ground.getPixelARGB();
                expected.blend (artwork::bevelPixel ((x + 0.5) / c.scale - c.W / 2, (y + 0.5) / c.scale - c.H / 2, c.W, c.H, c.scale));
                const auto got = *(const juce::PixelARGB*) pixels.getPixelPointer (x, y);
                mismatches += got.getNativeARGB() != expected.getNativeARGB() ? 1 : 0;
                touched += expected.getNativeARGB() != ground.getPixelARGB().getNativeARGB() ? 1 : 0;
            }

        EXPECT_EQ (mismatches, 0) << c.W << " x " << c.H << " at " << c.scale;
        EXPECT_GT (touched, 0);
    }
}
