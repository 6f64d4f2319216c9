#include "gui/artwork/ShapeFill.h"

#include "gui/GuiTestSupport.h"

namespace
{
constexpr float kW = 540.0f, kH = 514.0f;

juce::Path roundedBody()
{
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, kW, kH, 24.0f);
    return p;
}

juce::Path polygon (juce::Random& r, float x, float y, float radius, int corners)
{
    juce::Path p;

    for (int k = 0; k < corners; ++k)
    {
        const float theta = juce::MathConstants<float>::twoPi * ((float) k + 0.3f * r.nextFloat()) / (float) corners;
        const float rk = (0.55f + 0.6f * r.nextFloat()) * radius;
        const juce::Point<float> c (x + rk * std::sin (theta), y - rk * std::cos (theta));

        if (k == 0)
            p.startNewSubPath (c);
        else
            p.lineTo (c);
    }

    p.closeSubPath();
    return p;
}

// Random places crowd the rim, where the clip has its anti-aliased edges and corners.
juce::Point<float> placeNearRim (juce::Random& r)
{
    if (r.nextBool())
        return { kW * r.nextFloat(), kH * r.nextFloat() };

    const float t = 4.0f * r.nextFloat(), f = t - std::floor (t), d = 30.0f * r.nextFloat() - 6.0f;
    switch ((int) t)
    {
        case 0: return { f * kW, d };
        case 1: return { kW - d, f * kH };
        case 2: return { f * kW, kH - d };
        default: return { d, f * kH };
    }
}

struct Pair
{
    // An opaque, varied ground, as the enclosure's paint is, so rounding differences show.
    explicit Pair (float s) : scale (juce::AffineTransform::scale (s))
    {
        for (auto* image : { &viaGraphics, &viaShapeFill })
        {
            juce::Graphics ground (*image);
            ground.setGradientFill (juce::ColourGradient (juce::Colour (0xff242529u), 0.0f, 0.0f,
                                                          juce::Colour (0xff6a5a48u), 1080.0f, 1028.0f, false));
            ground.fillAll();
        }

        g.addTransform (scale);
    }

    juce::AffineTransform scale;
    juce::Image viaGraphics { juce::Image::ARGB, 1080, 1028, true };
    juce::Image viaShapeFill { juce::Image::ARGB, 1080, 1028, true };
    juce::Graphics g { viaGraphics };
};

class ShapeFillTest : public guitest::ThemeGuard, public ::testing::WithParamInterface<float>
{};

// Dots, pits and pits lit inside themselves, each drawn both ways.
void drawBothWays (Pair& pair, artwork::ShapeFill& fill)
{
    juce::Random r (77);

    for (int i = 0; i < 4000; ++i)
    {
        const auto p = placeNearRim (r);
        const float d = 0.3f + 4.0f * r.nextFloat();
        const auto colour = juce::Colour ((juce::uint32) r.nextInt()).withAlpha (r.nextFloat() < 0.1f ? 1.0f : r.nextFloat());
        pair.g.setColour (colour);

        if (r.nextFloat() < 0.6f)
        {
            const float h = d * (0.5f + r.nextFloat());
            pair.g.fillEllipse (p.x, p.y, d, h);
            fill.fillEllipse (p.x, p.y, d, h, colour);
        }
        else
        {
            const auto pit = polygon (r, p.x, p.y, d, 6 + r.nextInt (3));
            const auto moved = juce::AffineTransform::translation (0.5f * d, 0.55f * d);

            if (r.nextBool())
            {
                pair.g.fillPath (pit);
                fill.fillPath (pit, colour);
            }
            else
            {
                juce::Graphics::ScopedSaveState state (pair.g);
                pair.g.reduceClipRegion (pit);
                pair.g.fillPath (pit, moved);
                fill.fillPathWithin (pit, pit, colour, moved);
            }
        }
    }

    // A pit from the pedal whose lower side falls 0.0002 units over 0.8: at 2.5 pixels per
    // unit the renderer extrapolates that side's edge five pixels past the shape and leaves a
    // faint sliver there, which a table cut to the shape's own bounds would clamp away.
    juce::Path flatSided;
    flatSided.startNewSubPath (0x1.59aa88p+8f, 0x1.4132c2p+8f);
    flatSided.lineTo (0x1.5a439p+8f, 0x1.41b172p+8f);
    flatSided.lineTo (0x1.5a98acp+8f, 0x1.427fa4p+8f);
    flatSided.lineTo (0x1.59c5c4p+8f, 0x1.4333dep+8f);
    flatSided.lineTo (0x1.58f8fep+8f, 0x1.4333c6p+8f);
    flatSided.lineTo (0x1.587724p+8f, 0x1.426cfp+8f);
    flatSided.lineTo (0x1.58a982p+8f, 0x1.4174acp+8f);
    flatSided.closeSubPath();

    pair.g.setColour (juce::Colour (0x800e0f11u));
    pair.g.fillPath (flatSided);
    fill.fillPath (flatSided, juce::Colour (0x800e0f11u));
}

} // namespace

// Every pixel must come out as the framework's renderer leaves it, or the artwork would depend
// on which of the two drew it.
TEST_P (ShapeFillTest, SameAsGraphicsUnderTheBodyClip)
{
    Pair pair (GetParam());
    artwork::ShapeFill fill (pair.viaShapeFill, pair.scale);

    const auto body = roundedBody();
    pair.g.reduceClipRegion (body);
    fill.clipTo (body);

    drawBothWays (pair, fill);
    EXPECT_TRUE (guitest::samePixels (pair.viaGraphics, pair.viaShapeFill));
}

// Unclipped, as the ink texture is, with shapes crossing the image's edges.
TEST_P (ShapeFillTest, SameAsGraphicsWithoutAClip)
{
    Pair pair (GetParam());
    artwork::ShapeFill fill (pair.viaShapeFill, pair.scale);

    drawBothWays (pair, fill);
    EXPECT_TRUE (guitest::samePixels (pair.viaGraphics, pair.viaShapeFill));
}

INSTANTIATE_TEST_SUITE_P (Scales, ShapeFillTest, ::testing::Values (1.0f, 2.0f, 2.5f, 3.0f));
