// The three knob styles (flat arc, bar-top, skirted), their scale and shadow, the value
// box and the slider layout. Every knob shares one light from the upper left.
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/KnobProperties.h"
#include "gui/lookandfeel/Theme.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{
using Pt = juce::Point<float>;

// Unit vector toward the light, (-sin 0.65, -cos 0.65); shadows fall the other way.
const Pt kToLight { -0.605186f, -0.796084f };
// Exactly kToLight negated, so a gradient run from centre + kToLight * r to centre + kShadowDir *
// r goes from the lit edge to the shaded edge, and any offset by kShadowDir moves a shape down and
// to the right.
const Pt kShadowDir { 0.605186f, 0.796084f };
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

// Clamps v to [0, 1] before scaling, so out-of-range inputs give black or white rather than
// wrapping; e.g. 0.085 gives roundToInt (21.675) = 22 on each channel.
juce::Colour grey (float v)
{
    const auto level = (juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, v));
    return juce::Colour (level, level, level);
}

juce::Colour warmWhite (juce::uint8 alpha) { return juce::Colour (palette::base::warmWhite).withAlpha (alpha); }

// Clamps the float alpha because callers compute it from lighting terms such as 0.05 + 0.09 * L,
// which could otherwise leave [0, 1].
juce::Colour withAlphaF (juce::Colour c, float a) { return c.withAlpha (juce::jlimit (0.0f, 1.0f, a)); }

// Angles run clockwise from twelve o'clock, as JUCE rotary angles do: angle 0 gives (cx, cy - r)
// straight up, and pi / 2 gives (cx + r, cy) on the right, since screen y grows downward.
Pt onCircle (Pt centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Path disc (Pt centre, float radius)
{
    juce::Path p;
    p.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    return p;
}

juce::Path roundedRect (float x, float y, float w, float h, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, corner);
    return p;
}

juce::Path rect (float x, float y, float w, float h)
{
    juce::Path p;
    p.addRectangle (x, y, w, h);
    return p;
}

void linearFill (juce::Graphics& g, juce::Colour c1, Pt p1, juce::Colour c2, Pt p2)
{
    g.setGradientFill (juce::ColourGradient (c1, p1, c2, p2, false));
}

void radialFill (juce::Graphics& g, juce::Colour inner, Pt centre, juce::Colour outer, float radius)
{
    // The second point only sets the radius: a radial gradient reaches the outer colour at the
    // distance from centre to centre + (radius, 0).
    g.setGradientFill (juce::ColourGradient (inner, centre, outer, centre + Pt (radius, 0.0f), true));
}

// Describes one painted line in knob-local coordinates (pointer pointing up, before the knob
// transform): lineTop and lineLength place it, p0 is the fraction along it where chips may start,
// halfWidth is the x of its side edges, and w0, w1 and wScale set the chip size.
struct ChipStyle
{
    float lineTop, lineLength, p0, halfWidth, w0, w1, wScale;
    juce::Colour colour;
};

// Three seven-sided flakes missing from a pointer's paint; ten draws each.
void drawChips (juce::Graphics& g, juce::Random& rng, const juce::AffineTransform& T, const ChipStyle& s)
{
    // Each chip's centre sits on the left or right edge of the line, somewhere from p0 to p0 + 0.8
    // of its length, so half of every flake bites into the line's side. Callers clip to the line,
    // so only that half shows. The Random is shared by reference, so adding or removing a draw
    // here shifts every later chip and nick.
    for (int chip = 0; chip < 3; ++chip)
    {
        const float cy = s.lineTop + (s.p0 + 0.8f * rng.nextFloat()) * s.lineLength;
        const float cx = rng.nextBool() ? s.halfWidth : -s.halfWidth;
        const float w = (s.w0 + s.w1 * rng.nextFloat()) * s.wScale;

        juce::Path p;

        for (int k = 0; k < 7; ++k)
        {
            // Each of the seven vertices gets its own radius of 0.5 to 1.1 times w, which makes
            // the outline irregular rather than a regular heptagon.
            const float r = (0.5f + 0.6f * rng.nextFloat()) * w;
            const float a = kTwoPi * (float) k / 7.0f;
            const Pt v { cx + r * std::sin (a), cy - r * std::cos (a) };

            if (k == 0)
                p.startNewSubPath (v);
            else
                p.lineTo (v);
        }

        p.closeSubPath();
        g.setColour (s.colour);
        // Filled through T, so the chips turn with the knob and stay at the same spot on the
        // pointer.
        g.fillPath (p, T);
    }
}

int wearSeedOf (const juce::Slider& slider)
{
    // A missing property gives seed 1. Because the chips and nicks come from this seed, the same
    // knob looks the same on every repaint.
    return (int) slider.getProperties().getWithDefault (kSeedId, 1);
}
} // namespace

//==============================================================================
void VextromLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The smaller side is used, so the knob stays round in non-square bounds and is centred in the
    // longer direction.
    const float size = (float) juce::jmin (width, height);
    const Pt centre ((float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f);
    // Linear between the two limits: with limits -2.4 and 2.4 rad, sliderPos 0.5 gives angle 0,
    // pointing straight up.
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto& props = slider.getProperties();

    if ((bool) props.getWithDefault (kFlatId, false))
    {
        // Flat knobs return here, so they get neither the numeric scale nor the drop shadow.
        drawFlatKnob (g, slider, size, centre, angle, rotaryStartAngle, rotaryEndAngle);
        return;
    }

    // drawScale returns the radius left after reserving a ring for ticks and numbers; the knob
    // body is then a further 3 px smaller.
    const float R = drawScale (g, slider, size, centre, rotaryStartAngle, rotaryEndAngle);
    const float Rk = R - 3.0f;
    const bool barTop = props.getWithDefault (kBarId, false);

    // Drop shadow: six widening discs, offset along the light.
    const float s = barTop ? 0.025f : 0.016f;
    const Pt shift (kShadowDir.x * Rk * (barTop ? 0.06f : 0.04f), kShadowDir.y * Rk * (barTop ? 0.08f : 0.055f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (barTop ? 0x1c : 0x1f)));

    // Drawn from the largest disc down. Each translucent disc overlaps the ones before it, so the
    // shadow darkens toward its middle and fades at its rim. For Rk = 30 and s = 0.016, the radii
    // run from 32.88 down to 30.48.
    for (int k = 6; k >= 1; --k)
        g.fillPath (disc (centre + shift, Rk + (float) k * Rk * s));

    if (barTop)
        drawBarTopKnob (g, slider, Rk, centre, angle);
    else
        drawSkirtedKnob (g, slider, Rk, centre, angle);
}

void VextromLookAndFeel::drawFlatKnob (juce::Graphics& g, juce::Slider& slider, float size, Pt centre, float angle,
                                       float startAngle, float endAngle)
{
    const auto& props = slider.getProperties();
    const bool light = gLightMode;
    // The arc stays 4.5 px inside the smaller half-side, so the 2.5 px rounded stroke is not cut
    // off at the component edge.
    const float radius = size * 0.5f - 4.5f;
    const juce::PathStrokeType stroke (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    auto arc = [&] (float from, float to) {
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        return p;
    };

    g.setColour (Theme::pick (palette::knobs::trackUnlit));
    g.strokePath (arc (startAngle, endAngle), stroke);

    float from = startAngle;

    // Bipolar knobs fill from the zero point rather than from the start, but only when the range
    // actually straddles zero; e.g. for -12..12 on a linear slider the arc begins at the middle
    // angle.
    if ((bool) props.getWithDefault (kBipolarId, false) && slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0)
        from = startAngle + (float) slider.valueToProportionOfLength (0.0) * (endAngle - startAngle);

    // Below 0.005 rad the arc is skipped, so a knob sitting at its origin shows no dot of accent
    // colour.
    if (std::abs (angle - from) > 0.005f)
    {
        // The accent is stored as an int64 property, narrowed back to a 0xAARRGGBB value; without
        // the property the knob uses accentAbsent.
        auto accent = juce::Colour ((juce::uint32) (juce::int64) props.getWithDefault (kAccentId, (juce::int64) palette::knobs::accentAbsent));

        if (accent == Colours_::io && light)
            accent = juce::Colour (palette::knobs::accentDisabled);

        g.setColour (accent);
        // jmin/jmax order the ends, so the arc draws correctly whether the value lies clockwise or
        // anticlockwise of its origin.
        g.strokePath (arc (juce::jmin (from, angle), juce::jmax (from, angle)), stroke);
    }

    const float rc = (size * 0.5f - 2.0f) * 0.74f;
    g.setColour (Theme::pick (palette::knobs::flatCap));
    g.fillPath (disc (centre, rc));

    if (light)
    {
        g.setColour (juce::Colour (palette::knobs::flatCapRimLight));
        g.strokePath (disc (centre, rc), juce::PathStrokeType (1.0f));
    }

    g.setColour (Theme::levelInk());
    // The pointer is built pointing up from the origin, running from -0.95 rc to -0.25 rc, then
    // rotated by the knob angle and moved to the centre.
    g.fillPath (roundedRect (-1.3f, -0.95f * rc, 2.6f, 0.7f * rc, 1.3f),
                juce::AffineTransform::rotation (angle).translated (centre));
}

float VextromLookAndFeel::drawScale (juce::Graphics& g, juce::Slider& slider, float size, Pt centre,
                                     float startAngle, float endAngle)
{
    juce::StringArray tokens;
    // The scale property is a comma-separated list of values in slider units, e.g. "0,5,10"; each
    // token becomes a major tick and a number.
    tokens.addTokens (slider.getProperties().getWithDefault (kScaleId, juce::String()).toString(), ",", "");

    // The font is 7% of the knob size clamped to 8.5..12. For size 150 that gives 10.5, a margin
    // of 19.5 and R = 75 - 19.5 = 55.5.
    const float fontSize = juce::jlimit (8.5f, 12.0f, 0.07f * size);
    const float margin = tokens.isEmpty() ? 2.0f : fontSize + 9.0f;
    const float R = size * 0.5f - margin;

    if (tokens.isEmpty())
        return R;

    const auto font = Fonts::bold (fontSize);
    g.setFont (font);
    auto angleOf = [&] (double v) { return startAngle + (float) slider.valueToProportionOfLength (v) * (endAngle - startAngle); };

    for (int i = 0; i < tokens.size(); ++i)
    {
        const double v = tokens[i].getDoubleValue();
        const float a = angleOf (v);

        g.setColour (juce::Colour (palette::knobs::scaleTick));
        g.drawLine ({ onCircle (centre, R + 2.5f, a), onCircle (centre, R + 7.0f, a) }, 1.4f);

        if (i + 1 < tokens.size())
        {
            // The minor tick sits at the value halfway between two neighbours, not the angle
            // halfway, so on a skewed slider it is not centred between its major ticks.
            const float am = angleOf ((v + tokens[i + 1].getDoubleValue()) * 0.5);
            g.setColour (juce::Colour (palette::knobs::scaleMinorTick));
            g.drawLine ({ onCircle (centre, R + 2.5f, am), onCircle (centre, R + 4.8f, am) }, 1.0f);
        }

        auto number = tokens[i].trim();

        // Positive numbers get a "+" only when the range goes below zero, so a -12..12 scale reads
        // "+6" while a 0..10 scale reads "6".
        if (v > 0.0 && slider.getMinimum() < 0.0)
            number = "+" + number;

        const auto at = onCircle (centre, R + 7.0f + 0.72f * fontSize, a);
        // The box is a fixed 36 px wide, and a minimum horizontal scale of 1 means a longer label
        // is never squeezed to fit it.
        const auto box = juce::Rectangle<float> (36.0f, 1.2f * fontSize).withCentre (at);
        // Passing the slider lets drawInkText lay the ink texture over the numbers when the slider
        // lies inside the ink owner.
        drawInkText (g, slider, number, font, box, juce::Justification::centred, juce::Colour (palette::knobs::scaleNumber), 1.0f);
    }

    return R;
}

void VextromLookAndFeel::drawBarTopKnob (juce::Graphics& g, juce::Slider& slider, float Rk, Pt centre, float angle)
{
    const auto T = juce::AffineTransform::rotation (angle).translated (centre);
    // L is -sin (angle + 0.65), so at angle 0 it is about -0.605. That gives g1 = 0.085 + 0.095 *
    // 0.605, about 0.142, and g2 = 0.085 - 0.045 * 0.605, about 0.058. At rest the left side of
    // the bar, facing the upper-left light, is lit and the right side is shaded.
    const float L = -std::sin (angle + 0.65f); // how the bar's sides face the light
    const float bar = 0.46f * Rk;
    const auto body = disc (centre, Rk);

    g.setColour (juce::Colour (palette::knobs::barBody));
    g.fillPath (body);

    {
        juce::Graphics::ScopedSaveState clipped (g);
        // The side and top rectangles span the full 2 Rk square, so the clip to the round body is
        // what trims them to the knob.
        g.reduceClipRegion (body);

        const float g1 = 0.085f - (L < 0.0f ? 0.095f : 0.045f) * L;
        linearFill (g, grey (g1), Pt (-bar, 0.0f).transformedBy (T), grey (0.75f * g1), Pt (-Rk, 0.0f).transformedBy (T));
        g.fillPath (rect (-Rk, -Rk, Rk - bar, 2.0f * Rk), T);

        const float g2 = 0.085f + (L > 0.0f ? 0.095f : 0.045f) * L;
        linearFill (g, grey (g2), Pt (bar, 0.0f).transformedBy (T), grey (0.75f * g2), Pt (Rk, 0.0f).transformedBy (T));
        g.fillPath (rect (bar, -Rk, Rk - bar, 2.0f * Rk), T);

        // This gradient runs along the fixed light axis in screen space, not through T, so the
        // bar's top keeps the same lighting however the knob is turned.
        linearFill (g, juce::Colour (palette::knobs::barTopLit), centre + kToLight * Rk, juce::Colour (palette::knobs::barTopShaded), centre + kShadowDir * Rk);
        g.fillPath (rect (-bar, -Rk, 2.0f * bar, 2.0f * Rk), T);

        radialFill (g, warmWhite (0x0d), centre + kToLight * (0.42f * Rk), warmWhite (0x00), 0.85f * Rk);
        g.fillPath (body);

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xb2));
        g.fillPath (rect (-bar - 0.6f, -Rk, 1.2f, 2.0f * Rk), T);
        g.fillPath (rect (bar - 0.6f, -Rk, 1.2f, 2.0f * Rk), T);

        // The glints sit just outside the bar's edges. Each brightens only when its side faces the
        // light: at angle 0 the left glint's alpha is about 0.104 and the right one stays at 0.05.
        g.setColour (withAlphaF (warmWhite (0xff), 0.05f + 0.09f * juce::jmax (0.0f, -L)));
        g.fillPath (rect (-bar - 1.55f, -Rk, 0.7f, 2.0f * Rk), T);
        g.setColour (withAlphaF (warmWhite (0xff), 0.05f + 0.09f * juce::jmax (0.0f, L)));
        g.fillPath (rect (bar + 0.85f, -Rk, 0.7f, 2.0f * Rk), T);
    }

    // The outline and rim highlight come after the clip ends, so the stroke is not cut in half at
    // the body edge.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xcc));
    g.strokePath (body, juce::PathStrokeType (1.0f));
    linearFill (g, warmWhite (0x29), centre + kToLight * Rk, warmWhite (0x00), centre);
    g.strokePath (disc (centre, Rk - 1.0f), juce::PathStrokeType (0.8f));

    // Painted pointer line, with its shadow, chipped paint and a darkened outer end.
    constexpr float kHalf = 1.875f;
    const float top = 2.25f - Rk;
    const auto line = roundedRect (-kHalf, top, 2.0f * kHalf, 0.86f * Rk, kHalf);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
    // T.translated applies the offset after the rotation, so the shadow always falls down and to
    // the right whatever the knob angle.
    g.fillPath (line, T.translated (kShadowDir * 0.7f));

    juce::Graphics::ScopedSaveState clipped (g);
    // Everything after this is clipped to the pointer line, so the chips and the end shading only
    // change the painted line. The clip and the transform added below last until the function
    // returns.
    g.reduceClipRegion (line, T);
    g.setColour (litPaint (juce::Colour (palette::base::ink)));
    g.fillPath (line, T);

    juce::Random rng (wearSeedOf (slider));
    drawChips (g, rng, T, { top, 0.86f * Rk, 0.12f, kHalf, 0.13f, 0.12f, 2.0f * kHalf, juce::Colour (palette::knobs::barChip) });

    g.addTransform (T);
    // Drawn in knob-local coordinates after addTransform, the shade fades from barShade at the
    // line's outer end to transparent about 6.75 px inward.
    linearFill (g, juce::Colour (palette::knobs::barShade), { 0.0f, top - kHalf }, juce::Colour (palette::knobs::barShadeEnd), { 0.0f, top + 6.75f });
    g.fillRect (juce::Rectangle<float> (-3.75f, top - 3.75f, 7.5f, 10.5f));
}

void VextromLookAndFeel::drawSkirtedKnob (juce::Graphics& g, juce::Slider& slider, float Rk, Pt centre, float angle)
{
    const auto& props = slider.getProperties();
    const auto T = juce::AffineTransform::rotation (angle).translated (centre);
    const bool hasBody = props.contains (kBodyId);
    // With a body colour, every part of the knob below is derived from it by brightness; without
    // one, fixed palette colours are used.
    const auto body = hasBody ? juce::Colour ((juce::uint32) (juce::int64) props[kBodyId]) : juce::Colour (palette::knobs::capBody);
    const bool worn = props.getWithDefault (kWornId, false);
    const int seed = wearSeedOf (slider);

    // 1. Worn skirt: three nicks with hand-made depth profiles, traced as one outline.
    std::array<std::vector<Pt>, 3> nickEdges;

    if (worn)
    {
        // This saveState pairs with the restoreState in step 9. Steps 2 to 8 are drawn clipped to
        // the notched outline, so the nicks show through every layer.
        g.saveState();
        // A seed derived from, but different from, the wear seed, so the nick profiles do not
        // repeat the number sequence the pointer chips use later. Seed 1 gives 38.
        juce::Random rng ((int) ((juce::uint32) seed * 31u + 7u));
        float profile[3][8];

        for (auto& p : profile)
        {
            // Both ends of each profile are zero, so every nick tapers to nothing at its edges;
            // the six inner samples lie between 0.35 and 1.
            p[0] = p[7] = 0.0f;

            for (int n = 1; n <= 6; ++n)
                p[n] = 0.35f + 0.65f * rng.nextFloat();
        }

        struct Nick
        {
            float centre, halfWidth, depth;
        };
        // Centres and half-widths are angles in radians in knob-local coordinates, so the nicks
        // turn with the knob; the depths scale with the knob radius.
        const Nick nicks[3] = { { 0.95f, 0.16f, 0.115f * Rk }, { 3.8f, 0.10f, 0.075f * Rk }, { 5.45f, 0.06f, 0.045f * Rk } };
        const float Rb = Rk - 0.3f;
        juce::Path outline;

        // 721 samples 0.5 degrees apart; the last one repeats the first so the outline closes
        // without a gap.
        for (int i = 0; i <= 720; ++i)
        {
            const float theta = kTwoPi * (float) i / 720.0f;
            float r = Rb;
            int inNick = -1;

            for (int j = 0; j < 3; ++j)
            {
                // remainder wraps the difference into [-pi, pi], so a nick near angle 0 is found
                // from either side of the wrap.
                const float d = std::remainder (theta - nicks[j].centre, kTwoPi);

                if (std::abs (d) < nicks[j].halfWidth)
                {
                    // t maps d from -halfWidth..halfWidth onto 0..7 across the eight profile
                    // samples. n is clamped to 6 so n + 1 stays in range. At the nick centre, t =
                    // 3.5 and the depth is midway between samples 3 and 4.
                    const float t = (d / nicks[j].halfWidth * 0.5f + 0.5f) * 7.0f;
                    const int n = juce::jlimit (0, 6, (int) t);
                    const float depth = (profile[j][n] + (profile[j][n + 1] - profile[j][n]) * (t - (float) n)) * nicks[j].depth;

                    // Only points with real depth are recorded as nick edges; if two nicks
                    // overlapped, the later one in the list would set r.
                    if (depth > 0.0f)
                    {
                        r = Rb - depth;
                        inNick = j;
                    }
                }
            }

            // The outline is built around the origin and only placed on screen through T.
            const Pt p (r * std::sin (theta), -r * std::cos (theta));

            if (inNick >= 0)
                nickEdges[(size_t) inNick].push_back (p);

            if (i == 0)
                outline.startNewSubPath (p);
            else
                outline.lineTo (p);
        }

        outline.closeSubPath();
        g.reduceClipRegion (outline, T);
    }

    // 2-3. Base and knurled skirt, lit from the upper left.
    g.setColour (hasBody ? body.withMultipliedBrightness (0.35f) : juce::Colour (palette::knobs::capBase));
    g.fillPath (disc (centre, Rk));

    // At least 1 px wide, so small knobs keep visible ridges.
    const float knurlWidth = juce::jmax (1.0f, 0.022f * Rk);

    for (int i = 0; i < 72; ++i)
    {
        const float theta = angle + kTwoPi * (float) i / 72.0f;
        // The brightness peaks at theta = -0.65, the direction of kToLight. With s = 1, v = 0.16 +
        // 0.2 + 0.07 = 0.43; with s = 0, v = 0.07. The pow 12 term adds a narrow glint on top of
        // the broad s squared falloff.
        const float s = 0.5f + 0.5f * std::cos (theta + 0.65f);
        const float v = 0.16f * std::pow (s, 12.0f) + 0.2f * s * s + 0.07f;
        g.setColour (hasBody ? body.withMultipliedBrightness (3.2f * v + 0.25f) : grey (v));
        // Ridges run from 0.8 Rk outward, just past the 0.78 Rk cap drawn next, so only the skirt
        // part of each ridge stays visible.
        g.drawLine ({ onCircle (centre, 0.8f * Rk, theta), onCircle (centre, Rk - 0.6f, theta) }, knurlWidth);
    }

    linearFill (g, warmWhite (0x29), centre + kToLight * Rk, warmWhite (0x00), centre + kShadowDir * (0.2f * Rk));
    g.strokePath (disc (centre, Rk - 0.5f), juce::PathStrokeType (1.0f));

    // 5-8. The cap: top, top face, sheen and rim.
    const float rTop = 0.78f * Rk;
    const Pt p1 = centre + kToLight * rTop, p2 = centre + kShadowDir * rTop;
    auto shade = [&] (float m, juce::uint32 plain) { return hasBody ? body.withMultipliedBrightness (m) : juce::Colour (plain); };

    linearFill (g, shade (1.1f, palette::knobs::skirtLit), p1, shade (0.38f, palette::knobs::skirtShaded), p2);
    g.fillPath (disc (centre, rTop));

    // The top face is inset to 92% of the cap, leaving a thin ring lit by the brighter skirt
    // gradient as a bevel.
    const float rIn = 0.92f * rTop;
    linearFill (g, shade (0.74f, palette::knobs::topLit), p1, shade (0.56f, palette::knobs::topShaded), p2);
    g.fillPath (disc (centre, rIn));

    radialFill (g, warmWhite (hasBody ? 0x12 : 0x0d), centre + kToLight * (0.45f * rIn), warmWhite (0x00), 0.9f * rIn);
    g.fillPath (disc (centre, rIn));

    linearFill (g, warmWhite (0x29), p1, juce::Colours::black.withAlpha ((juce::uint8) 0x73), p2);
    g.strokePath (disc (centre, rTop), juce::PathStrokeType (1.0f));

    // 9. Bare material along the nicks, lit where an edge faces the light.
    if (worn)
    {
        g.restoreState(); // the edges overhang the outline they trace
        // Without a body property, body is capBody here, so the exposed colour is always 35% of
        // the way from the knob colour to wornExposed.
        const auto exposed = body.interpolatedWith (juce::Colour (palette::knobs::wornExposed), 0.35f);
        const float t = juce::jmax (0.8f, 0.012f * Rk);

        for (const auto& edge : nickEdges)
        {
            for (size_t i = 1; i < edge.size(); ++i)
            {
                const auto A = edge[i - 1].transformedBy (T), B = edge[i].transformedBy (T);
                const auto AB = B - A;
                const float len = AB.getDistanceFromOrigin();

                // Segments under 0.05 px are skipped, so the normal below never divides by a
                // near-zero length.
                if (len < 0.05f)
                    continue;

                Pt n (AB.y / len, -AB.x / len);

                // The normal is turned to point away from the knob centre. f then measures how
                // much the outward face of that edge points toward the light.
                if (n.getDotProduct ((A + B) * 0.5f - centre) < 0.0f)
                    n = -n;

                const float f = juce::jmax (0.0f, n.getDotProduct (kToLight));
                g.setColour (withAlphaF (exposed.withMultipliedBrightness (0.35f + 1.25f * f), 0.55f + 0.35f * f));
                g.drawLine ({ A, B }, t);

                const float f6 = std::pow (f, 6.0f);

                if (f6 > 0.02f)
                {
                    g.setColour (withAlphaF (warmWhite (0xff), 0.18f * f6));
                    g.drawLine ({ A, B }, 0.6f * t);
                }

                g.setColour (withAlphaF (juce::Colours::black, 0.18f + 0.12f * (1.0f - f)));
                // The dark line is moved one stroke width inward along -n, which reads as the
                // shadow inside the nick.
                g.drawLine ({ A - n * t, B - n * t }, 0.7f * t);
            }
        }
    }

    // 10. Engraved pointer: a lit lip, the dark groove, the painted stripe with chips.
    const float pw = juce::jmax (0.06f * Rk, 2.2f);
    const float top = -0.97f * rTop, length = 0.82f * rTop;
    const auto groove = roundedRect (-0.5f * pw - 0.7f, top - 0.7f, pw + 1.4f, length + 1.4f, 0.35f * (pw + 1.4f));
    const auto stripe = roundedRect (-0.5f * pw, top, pw, length, 0.3f * pw);

    g.setColour (warmWhite (0x21));
    // The warm copy is offset down and to the right before the dark groove covers most of it,
    // leaving a light lip on the shaded side.
    g.fillPath (groove, T.translated (kShadowDir * 0.7f));
    g.setColour (juce::Colour (palette::knobs::groove));
    g.fillPath (groove, T);

    juce::Graphics::ScopedSaveState grooveClip (g);
    // The stripe, chips and end shade below are clipped to the groove. This clip stays until the
    // function returns, so the final stroke only shows where it lies inside the groove.
    g.reduceClipRegion (groove, T);
    g.setColour (litPaint (juce::Colour (palette::base::ink)));
    g.fillPath (stripe, T);

    juce::Random rng (seed);
    drawChips (g, rng, T, { top, length, 0.10f, 0.5f * pw, 0.22f, 0.2f, pw, juce::Colour (palette::knobs::pointerChip) });

    {
        // Scoped so the added transform is undone before the final stroke, which supplies its own
        // transform.
        juce::Graphics::ScopedSaveState local (g);
        g.addTransform (T);
        linearFill (g, juce::Colour (palette::knobs::pointerShade), { 0.0f, top }, juce::Colour (palette::knobs::pointerShadeEnd), { 0.0f, top + 1.6f * pw });
        g.fillRect (juce::Rectangle<float> (-0.5f * pw, top, pw, 1.6f * pw));
    }

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
    // The groove outline is shifted 0.9 px down and to the right, and the groove clip keeps only
    // the part along the upper-left inner wall, so that wall reads as shadowed.
    g.strokePath (groove, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  T.translated (kShadowDir * 0.9f));
}

//==============================================================================
juce::Slider::SliderLayout VextromLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Starts from the V4 layout and only widens the knob area for sliders carrying the
    // fillUnderText property.
    auto layout = LookAndFeel_V4::getSliderLayout (slider);

    // The big knobs reach down behind their value box.
    if ((bool) slider.getProperties().getWithDefault ("fillUnderText", false))
        layout.sliderBounds = slider.getLocalBounds();

    return layout;
}

juce::Label* VextromLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    const auto font = Fonts::medium (12.5f);

    // The font is set only when it differs, which avoids a needless repaint each time the box is
    // created.
    if (label->getFont() != font)
    {
        label->setFont (font);
        label->repaint();
    }

    label->setColour (juce::Label::textColourId, Colours_::dim);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    // The outline, focus and fill colours apply to the editor the label opens while typed into;
    // the label itself stays transparent.
    label->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (palette::controls::valueBoxFocusOutline));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (palette::controls::valueBoxFill));
    label->setColour (juce::TextEditor::textColourId, Colours_::text);
    // The box's editor is dark in both themes, so its selected text stays light.
    label->setColour (juce::TextEditor::highlightedTextColourId, Colours_::text);
    return label;
}
