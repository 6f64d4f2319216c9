/*
 * Draws two metal jack sockets on the top edge of the pedal image area, at 22.6% and 77.4% of its
 * width. Each housing is 62 units wide and rises 9.5 units above a base line one unit below the
 * area's top, so most of it stands above the area. paintSocket layers the work in order: a drop
 * shadow, then a banded vertical metal gradient. After that come the highlight, glint and nut,
 * clipped to the housing, then a rim light, an outline and two small bright dots. ScopedSaveState
 * returns g to its state after each clipped stage and after the whole call.
 */
#include "gui/artwork/JackSockets.h"
#include "gui/lookandfeel/Palette.h"

namespace artwork
{
namespace
{
const juce::Colour kWarm { palette::base::warmWhite };

juce::Colour black (juce::uint8 alpha) { return juce::Colours::black.withAlpha (alpha); }

juce::Path roundedPolygon (std::initializer_list<juce::Point<float>> corners, float radius)
{
    juce::Path p;
    bool first = true;

    for (auto c : corners)
    {
        if (first)
            p.startNewSubPath (c);
        else
            p.lineTo (c);

        first = false;
    }

    p.closeSubPath();
    // The polygon is closed before rounding, so the last corner joins the first and is rounded
    // too.
    return p.createPathWithRoundedCorners (radius);
}

juce::ColourGradient vertical (juce::Colour top, float x, float y1, juce::Colour bottom, float y2)
{
    // Both points share x, so the colour changes only with y.
    return juce::ColourGradient (top, x, y1, bottom, x, y2, false);
}

juce::PathStrokeType miteredButt (float width)
{
    return { width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}

void paintSocket (juce::Graphics& g, float cx, float ty)
{
    const float L = cx - 31.0f, R = cx + 31.0f;

    // The y values shrink upward: the six corners slope from the base ends up to a flat top at ty
    // - 9.5 between L + 14 and R - 14. The nut is a smaller trapezoid 6 units high, centred on cx.
    const auto housing = roundedPolygon ({ { L, ty }, { L + 6.0f, ty - 6.84f }, { L + 14.0f, ty - 9.5f }, { R - 14.0f, ty - 9.5f }, { R - 6.0f, ty - 6.84f }, { R, ty } }, 1.6f);
    const auto nut = roundedPolygon ({ { L + 13.5f, ty }, { L + 18.5f, ty - 6.0f }, { R - 18.5f, ty - 6.0f }, { R - 13.5f, ty } }, 1.4f);

    // The shadow is drawn first so the housing covers it; its radius is 5 and its offset (2, 3).
    juce::DropShadow (black (0x8c), 5, { 2, 3 }).drawForPath (g, housing);

    // Turned metal: bright lip, dark waist, lighter band, dark foot.
    namespace colour = palette::enclosure;
    auto body = vertical (juce::Colour (colour::jackTop), L, ty - 9.5f, juce::Colour (colour::jackBottom), ty);
    body.addColour (0.18, juce::Colour (colour::jackBand1));
    body.addColour (0.42, juce::Colour (colour::jackBand2));
    body.addColour (0.62, juce::Colour (colour::jackBand3));
    body.addColour (0.85, juce::Colour (colour::jackBand4));
    g.setGradientFill (body);
    g.fillPath (housing);

    {
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (housing);

        // The horizontal wash runs from warm light at the left to dark at the right, clear at
        // 0.45. The rectangle is taller than the housing and relies on the clip for its shape.
        juce::ColourGradient across (kWarm.withAlpha ((juce::uint8) 0x40), L, 0.0f, black (0x59), R, 0.0f, false);
        across.addColour (0.45, juce::Colours::transparentBlack);
        across.addColour (0.8, black (0x1f));
        g.setGradientFill (across);
        g.fillRect (juce::Rectangle<float> (L, ty - 10.5f, 62.0f, 10.5f));

        // The glint is clear at both ends and brightest at 0.3. The thin strip below the housing
        // top confines it to one line.
        juce::ColourGradient glint (kWarm.withAlpha ((juce::uint8) 0x00), L + 6.0f, 0.0f,
                                    kWarm.withAlpha ((juce::uint8) 0x00), R - 6.0f, 0.0f, false);
        glint.addColour (0.3, kWarm.withAlpha ((juce::uint8) 0xe6));
        glint.addColour (0.6, kWarm.withAlpha ((juce::uint8) 0x8c));
        g.setGradientFill (glint);
        g.fillRect (juce::Rectangle<float> (L + 13.0f, ty - 8.8f, 36.0f, 1.4f));

        g.setGradientFill (vertical (juce::Colour (colour::jackHoleTop), L, ty - 6.0f, juce::Colour (colour::jackHoleBottom), ty));
        g.fillPath (nut);

        g.setColour (black (0x8c));
        g.strokePath (nut, miteredButt (1.0f), juce::AffineTransform::translation (0.0f, 0.6f));

        juce::Path nutTop;
        nutTop.startNewSubPath (L + 18.5f, ty - 6.0f);
        nutTop.lineTo (R - 18.5f, ty - 6.0f);
        g.setColour (kWarm.withAlpha ((juce::uint8) 0x99));
        g.strokePath (nutTop, miteredButt (0.8f), juce::AffineTransform::translation (0.0f, -0.5f));
    }

    {
        // Light caught by the upper rim only: half of the stroke lies outside and is clipped.
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (housing);
        // The rim light fades to clear 6.65 units down, 70% of the housing's height, so the lower
        // rim gets none.
        g.setGradientFill (vertical (kWarm.withAlpha ((juce::uint8) 0xd9), L, ty - 9.5f,
                                     kWarm.withAlpha ((juce::uint8) 0x00), ty - 2.85f));
        g.strokePath (housing, miteredButt (1.6f));
    }

    // Drawn after the clip is restored, so the thin outline shows on both sides of the edge.
    g.setColour (black (0x73));
    g.strokePath (housing, miteredButt (0.5f));

    g.setColour (kWarm.withAlpha ((juce::uint8) 0xf2));
    // The two dots sit just inside the nut's lower corners, 1.8 units across.
    g.fillEllipse (L + 13.4f, ty - 1.9f, 1.8f, 1.8f);
    g.fillEllipse (R - 15.2f, ty - 1.9f, 1.8f, 1.8f);
}
} // namespace

void paintJackSockets (juce::Graphics& g, juce::Rectangle<int> pedalImageArea)
{
    juce::Graphics::ScopedSaveState state (g);
    const auto area = pedalImageArea.toFloat();
    const float ty = area.getY() + 1.0f;

    for (const float f : { 0.226f, 0.774f })
        paintSocket (g, area.getX() + f * area.getWidth(), ty);
}
} // namespace artwork
