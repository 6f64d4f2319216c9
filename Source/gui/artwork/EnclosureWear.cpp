/*
 * Draws the enclosure's wear marks in view units onto the paint and ink contexts and their
 * ShapeFills, as bundled in EnclosureSurfaces. Each public step takes its random draws in
 * statement order from the one shared generator. Any change to the number or order of draws
 * therefore moves everything drawn afterwards. around places polygon corners for chips. rimPlace,
 * pickRimPlace and rimPoint turn a rim parameter t in 0..4 into a point some depth inside the
 * edge. scratch strokes one bent path three times: a light line, a dark offset line on the paint,
 * and a knock-out on the ink.
 */
#include "gui/artwork/EnclosureWear.h"
#include "gui/lookandfeel/Palette.h"

#include "gui/artwork/PremultipliedPixels.h"

namespace artwork
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
const juce::Colour kWarm { kWarmWhite };
const juce::Colour kPitShadow { palette::enclosure::pitShadow };
const juce::Colour kInkPit { palette::enclosure::inkPit };
const juce::Colour kInkPitLight { palette::enclosure::inkPitLight };
const juce::Colour kBareMetal { palette::enclosure::bareMetal };
const juce::Colour kWornMetal { palette::enclosure::wornMetal };

// Unit-width templates; stroke() copies one and sets the width, leaving the templates unchanged.
const juce::PathStrokeType kCurvedRounded (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
const juce::PathStrokeType kMiteredButt (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

juce::PathStrokeType stroke (const juce::PathStrokeType& style, float width)
{
    auto type = style;
    type.setStrokeThickness (width);
    return type;
}

// The corner at angle theta and radius r about (x, y), angles clockwise from twelve o'clock.
juce::Point<float> around (float x, float y, float theta, float r)
{
    // theta 0 gives (x, y - r), straight up; theta pi/2 gives (x + r, y), to the right.
    return { x + r * std::sin (theta), y - r * std::cos (theta) };
}

struct RimPlace
{
    int side;
    float f;
};

RimPlace rimPlace (float t)
{
    // The whole part is the side and the fraction is the distance along it; e.g. t = 2.25 gives
    // side 2, f 0.25. The side is clamped to 0..3, and f is not.
    return { juce::jlimit (0, 3, (int) t), t - (float) (int) t };
}

void scratch (EnclosureSurfaces& s, juce::Random& r, float len, float alpha, float width)
{
    const juce::Point<float> start (s.W * r.nextFloat(), s.H * r.nextFloat());
    const float a = r.nextFloat();
    const float b = r.nextFloat();
    // Seven in ten lie within 45 degrees of horizontal.
    const float theta = (a - 0.5f) * kPi * (b < 0.7f ? 0.5f : 1.6f);
    // The bend is up to 7.5% of the length either way; it pushes the quadratic's control point
    // along the normal (-dir.y, dir.x) from the midpoint.
    const float bend = (r.nextFloat() - 0.5f) * len * 0.15f;

    const juce::Point<float> dir (std::cos (theta), std::sin (theta));
    const auto end = start + dir * len;
    const auto control = (start + end) * 0.5f + juce::Point<float> (-dir.y, dir.x) * bend;

    juce::Path path;
    path.startNewSubPath (start);
    path.quadraticTo (control, end);

    s.paint.setColour (kWarm.withAlpha (alpha));
    s.paint.strokePath (path, stroke (kCurvedRounded, width));
    // A thinner, darker, butt-ended copy 0.6 units lower reads as the groove's shadow.
    s.paint.setColour (juce::Colours::black.withAlpha (0.8f * alpha));
    s.paint.strokePath (path, stroke (kMiteredButt, 0.6f * width), juce::AffineTransform::translation (0.0f, 0.6f));
    // The ink is darkened at four times the paint alpha, capped at 1; e.g. alpha 0.05 gives 0.2.
    s.ink.setColour (juce::Colours::black.withAlpha (juce::jmin (1.0f, 4.0f * alpha)));
    s.ink.strokePath (path, stroke (kCurvedRounded, width));
}
} // namespace

juce::Point<float> rimPoint (int side, float f, float depth, float W, float H)
{
    // Sides 2 and 3 run with 1 - f, so f always walks clockwise. Any side other than 0..2 falls to
    // the left edge.
    switch (side)
    {
        case 0: return { f * W, depth };
        case 1: return { W - depth, f * H };
        case 2: return { (1.0f - f) * W, H - depth };
        default: return { depth, (1.0f - f) * H };
    }
}

void paintSpecks (EnclosureSurfaces& s, juce::Random& r)
{
    // One speck per four square units; e.g. 400 x 200 gives 20000.
    const int count = (int) (0.25f * s.W * s.H);

    for (int i = 0; i < count; ++i)
    {
        const bool light = r.nextBool();
        const float t = r.nextFloat();
        // Light specks are far fainter (0.008 to 0.026) than dark ones (0.03 to 0.09). The same t
        // sets either alpha.
        const auto colour = light ? kWarm.withAlpha (0.008f + 0.018f * t)
                                  : juce::Colours::black.withAlpha (0.03f + 0.06f * t);
        const float d = 0.7f + 1.1f * r.nextFloat();
        const float x = s.W * r.nextFloat();
        const float y = s.H * r.nextFloat();
        s.paintFill.fillEllipse (x, y, d, d, colour);
    }
}

void paintChips (EnclosureSurfaces& s, juce::Random& r)
{
    // One pit per 300 square units; e.g. 400 x 200 gives 266.
    const int count = (int) (s.W * s.H / 300.0f);

    for (int i = 0; i < count; ++i)
    {
        const float x = s.W * r.nextFloat();
        const float y = s.H * r.nextFloat();
        const bool big = r.nextFloat() < 0.08f;
        const float u1 = r.nextFloat();
        const float u2 = r.nextFloat();
        // The product of two uniforms favours small pits: R runs 0.6 to 1.9, and 1.7 times that
        // for the 8% of big ones.
        const float R = (0.6f + 1.3f * u1 * u2) * (big ? 1.7f : 1.0f);

        const int n = 6 + r.nextInt (3);
        juce::Path pit;

        for (int k = 0; k < n; ++k)
        {
            // Each corner's angle moves forward by at most 0.3 of a step. The corners stay in
            // angular order, so the pit polygon does not cross itself.
            const float theta = 2.0f * kPi * ((float) k + 0.3f * r.nextFloat()) / (float) n;
            const float radius = (0.55f + 0.6f * r.nextFloat()) * R;
            const auto corner = around (x, y, theta, radius);

            if (k == 0)
                pit.startNewSubPath (corner);
            else
                pit.lineTo (corner);
        }

        pit.closeSubPath();
        // The lower right inside of each pit catches the light on bare metal.
        const auto lowerRight = juce::AffineTransform::translation (0.5f * R, 0.55f * R);

        s.paintFill.fillPath (pit, kPitShadow);

        s.inkFill.fillPath (pit, kInkPit);
        s.inkFill.fillPathWithin (pit, pit, kInkPitLight, lowerRight);

        // Drawn after all of the pit's corner draws, so the metal alpha is the pit's last draw.
        const float metalAlpha = 0.22f + 0.16f * r.nextFloat();
        s.paintFill.fillPathWithin (pit, pit, kBareMetal.withAlpha (metalAlpha), lowerRight);
    }
}

void paintSheenBlotches (EnclosureSurfaces& s, juce::Random& r)
{
    for (int i = 0; i < 4; ++i)
    {
        const float x = s.W * r.nextFloat();
        const float y = s.H * r.nextFloat();
        // Radii run 30 to 100. The ellipse is squashed to 0.6 of the radius vertically while the
        // circular gradient still fades over the full radius.
        const float radius = 30.0f + 70.0f * r.nextFloat();
        s.paint.setGradientFill (juce::ColourGradient (juce::Colour (palette::enclosure::scratchGlint), x, y,
                                                       juce::Colours::transparentWhite, x + radius, y, true));
        s.paint.fillEllipse (x - radius, y - 0.6f * radius, 2.0f * radius, 1.2f * radius);
    }
}

void paintScratches (EnclosureSurfaces& s, juce::Random& r)
{
    // Thirty short scratches (5 to 35 units) come first, then four long faint ones (60 to 180
    // units).
    for (int i = 0; i < 30; ++i)
    {
        const float len = 5.0f + 30.0f * r.nextFloat();
        const float alpha = 0.03f + 0.05f * r.nextFloat();
        const float width = 0.5f + 0.3f * r.nextFloat();
        scratch (s, r, len, alpha, width);
    }

    for (int i = 0; i < 4; ++i)
    {
        const float len = 60.0f + 120.0f * r.nextFloat();
        const float alpha = 0.02f + 0.03f * r.nextFloat();
        const float width = 0.5f + 0.2f * r.nextFloat();
        scratch (s, r, len, alpha, width);
    }
}

void paintRubMarks (EnclosureSurfaces& s, juce::Random& r)
{
    // All eighteen rub marks cluster around one centre, within 20 units across and 7 up or down,
    // each running rightward. The shared t makes longer marks brighter.
    const float cx = s.W * r.nextFloat();
    const float cy = s.H * r.nextFloat();

    for (int i = 0; i < 18; ++i)
    {
        const float x1 = cx + 40.0f * (r.nextFloat() - 0.5f);
        const float y1 = cy + 14.0f * (r.nextFloat() - 0.5f);
        const float t = r.nextFloat();
        const float len = 6.0f + 22.0f * t;
        const float y2 = y1 + 4.0f * (r.nextFloat() - 0.5f);
        s.paint.setColour (kWarm.withAlpha (0.03f + 0.04f * t));
        s.paint.drawLine (x1, y1, x1 + len, y2, 0.6f);
    }
}

// Rejection sampling takes two draws per try until one is accepted. The number of draws varies but
// is fixed for a given generator state.
float pickRimPlace (juce::Random& r)
{
    for (;;)
    {
        const float t = 4.0f * r.nextFloat();
        const float f = t - (float) (int) t;
        const float e = 1.0f - 2.0f * juce::jmin (f, 1.0f - f); // 1 at a corner, 0 mid-side

        // The keep chance is 0.25 mid-side, 1 at a corner, and e.g. f = 0.25 gives e = 0.5 and a
        // chance of 0.4375.
        if (r.nextFloat() <= 0.25f + 0.75f * e * e)
            return t;
    }
}

void paintEdgeWear (EnclosureSurfaces& s, juce::Random& r)
{
    for (int i = 0; i < 220; ++i)
    {
        const float t = pickRimPlace (r);
        const float u = r.nextFloat();
        // Cubing packs the wear against the rim: u = 0.5 gives depth 0.75, with 6 as the most.
        const float depth = 6.0f * u * u * u;
        const auto place = rimPlace (t);
        const auto centre = rimPoint (place.side, place.f, depth, s.W, s.H);

        const float size = r.nextFloat();
        const float strength = r.nextFloat();
        const float stretch = r.nextFloat();
        // Deeper marks are smaller and fainter. At depth 0 the size is 0.8 to 4.3 at full
        // strength; at depth 6 it is 0.8 to 2.8 and the alpha term is a seventh as strong.
        const float d = 0.8f + size * (3.5f - 0.25f * depth);
        // The height runs from 0.5 d to 1.5 d from the same top edge, so the mark is centred
        // vertically only when stretch is 0.5.
        s.paintFill.fillEllipse (centre.x - 0.5f * d, centre.y - 0.5f * d, d, (0.5f + stretch) * d,
                                 kWornMetal.withAlpha (0.05f + 0.12f * strength * (1.0f - depth / 7.0f)));
    }
}

void paintEdgeChips (EnclosureSurfaces& s, juce::Random& r)
{
    for (int i = 0; i < 2; ++i)
    {
        // Unlike edge wear, the two edge chips are placed uniformly along the rim. They sit 2 to 7
        // units inside it, with R from 2 to 6.
        const auto place = rimPlace (4.0f * r.nextFloat());
        const float depth = 2.0f + 5.0f * r.nextFloat();
        const auto centre = rimPoint (place.side, place.f, depth, s.W, s.H);
        const float R = 2.0f + 4.0f * r.nextFloat();

        juce::Path chip;

        for (int k = 0; k < 7; ++k)
        {
            // Seven evenly spaced corners, each at 0.5 to 1.2 R.
            const auto corner = around (centre.x, centre.y, 2.0f * kPi * (float) k / 7.0f, (0.5f + 0.7f * r.nextFloat()) * R);

            if (k == 0)
                chip.startNewSubPath (corner);
            else
                chip.lineTo (corner);
        }

        chip.closeSubPath();
        s.paintFill.fillPath (chip, kWornMetal.withAlpha ((juce::uint8) 0x59));
        s.paint.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
        // The dark outline goes through the paint context; edge chips never touch the ink.
        s.paint.strokePath (chip, stroke (kMiteredButt, 0.5f));
    }
}
} // namespace artwork
