/*
 * Paints the enclosure body into the paint image and shades the ink texture, both drawn in view
 * units scaled by s pixels per unit. paintEnclosure fills the rounded body, clips itself to it,
 * and lays the tint and shade gradients. It then calls the wear steps in a fixed order that shares
 * one generator, and ends with the glow and sheen on top. finishInkTexture lays the ink's own
 * gradients over the ink image, then pores from a local fixed seed, so the main generator's state
 * never affects the pores. A non-empty rows band limits every Graphics context and ShapeFill to
 * those pixel rows.
 */
#include "gui/artwork/EnclosurePaint.h"
#include "gui/lookandfeel/Palette.h"

#include "gui/artwork/EnclosureLight.h"
#include "gui/artwork/EnclosureWear.h"

namespace artwork
{
namespace
{
constexpr float kCornerSize = 24.0f;
// Fixed seed for finishInkTexture's pores: the same pores every call, whatever the main generator
// has drawn.
constexpr juce::uint32 kPoresSeed = 5150;

// The paint's tint and the ink's darkening share one radial gradient: centred above the upper
// left, reaching 1.05 W.
void fillFromAboveLeft (ShapeFill& fill, float W, float H, juce::Colour inner, juce::Colour middle, juce::Colour outer)
{
    // The centre lies above the top edge, since its y is negative, and the radius is the 1.05 W
    // horizontal offset; e.g. W = 400, H = 200 gives centre (88, -16) and radius 420, so the far
    // lower right is still inside the gradient.
    const juce::Point<float> centre (0.22f * W, -0.08f * H);
    juce::ColourGradient gradient (inner, centre, outer, centre.translated (1.05f * W, 0.0f), true);
    gradient.addColour (0.45, middle);
    // Covers the whole W x H rectangle; only the ShapeFill's clip limits where it lands.
    fill.fillRect ({ W, H }, gradient);
}
} // namespace

juce::Path bodyOutline (float W, float H)
{
    juce::Path body;
    body.addRoundedRectangle (0.0f, 0.0f, W, H, kCornerSize);
    return body;
}

void paintEnclosure (juce::Image& paint, juce::Image& ink, float W, float H, float s, juce::Random& rng,
                     juce::Rectangle<int> rows)
{
    const auto toPixels = juce::AffineTransform::scale (s);
    juce::Graphics a (paint), b (ink);
    if (! rows.isEmpty())
    {
        // The band keeps only the y range of rows and spans the full image width. It is set before
        // the transform, so it is read in image pixels, not view units.
        a.reduceClipRegion (rows.withX (0).withWidth (paint.getWidth()));
        b.reduceClipRegion (rows.withX (0).withWidth (ink.getWidth()));
    }
    // Added after the row clip so that only later drawing, not the clip, is scaled into pixels.
    a.addTransform (toPixels);
    b.addTransform (toPixels);
    // The ShapeFills get the same transform and rows as the contexts, so their fills match what a
    // and b would clip.
    ShapeFill fillA (paint, toPixels, rows), fillB (ink, toPixels, rows);

    const auto body = bodyOutline (W, H);
    a.setColour (juce::Colour (palette::enclosure::body));
    // Drawn before the body clip, so the base colour gives the rounded corners their edge.
    a.fillPath (body);

    // Restores a's clip when the function returns. Both a and fillA are clipped to the body, so
    // every later paint fill stays inside it, while b and fillB keep only the row band.
    juce::Graphics::ScopedSaveState insideBody (a);
    a.reduceClipRegion (body);
    fillA.clipTo (body);

    // The tint is moved 11% of the way toward the warm colour; its alpha runs 0xd9 at the centre,
    // 0x59 at 0.45 and 0 at the rim.
    const auto tint = juce::Colour (palette::enclosure::tint).interpolatedWith (juce::Colour (palette::enclosure::tintWarmth), 0.11f);
    fillFromAboveLeft (fillA, W, H, tint.withAlpha ((juce::uint8) 0xd9), tint.withAlpha ((juce::uint8) 0x59),
                       tint.withAlpha ((juce::uint8) 0));
    fillShade (fillA, W, H, 0x52);

    // The wear steps share rng in this order; reordering them changes every mark after the first
    // moved step.
    EnclosureSurfaces surfaces { a, b, fillA, fillB, W, H };
    paintSpecks (surfaces, rng);
    paintChips (surfaces, rng);
    paintSheenBlotches (surfaces, rng);
    paintScratches (surfaces, rng);
    paintRubMarks (surfaces, rng);
    paintEdgeWear (surfaces, rng);
    paintEdgeChips (surfaces, rng);

    // Glow and sheen come last so they lie over the wear marks.
    fillTopLeftGlow (fillA, W, H, 0x1a, 0x0d);
    fillSheenBands (fillA, W, H, { 0x00, 0x00, 0x0f, 0x1c, 0x0d, 0x00, 0x00, 0x09, 0x00, 0x00 });
}

void finishInkTexture (juce::Image& ink, float W, float H, float s, juce::Rectangle<int> rows)
{
    // Ink gets only a ShapeFill here, with no body clip, so its gradients cover the full
    // rectangle.
    ShapeFill b (ink, juce::AffineTransform::scale (s), rows);

    // Ink reads darker toward the lower right and lighter where the light falls.
    fillFromAboveLeft (b, W, H, juce::Colours::transparentBlack, juce::Colours::black.withAlpha ((juce::uint8) 0x14),
                       juce::Colours::black.withAlpha ((juce::uint8) 0x38));
    fillShade (b, W, H, 0x1f);
    fillTopLeftGlow (b, W, H, 0x38, 0x1a);
    fillSheenBands (b, W, H, { 0x00, 0x00, 0x24, 0x47, 0x1f, 0x00, 0x00, 0x17, 0x00, 0x00 });

    juce::Random rng ((juce::int64) kPoresSeed);
    // One pore per five square units; e.g. 400 x 200 units gives 16000 pores.
    const int count = (int) (W * H / 5.0f);

    for (int i = 0; i < count; ++i)
    {
        // Diameters run 0.35 to 0.9 units and alphas 0.1 to 0.32. Each pore takes four draws in a
        // fixed order.
        const float d = 0.35f + 0.55f * rng.nextFloat();
        const float alpha = 0.1f + 0.22f * rng.nextFloat();
        const float x = W * rng.nextFloat();
        const float y = H * rng.nextFloat();
        b.fillEllipse (x, y, d, d, juce::Colours::black.withAlpha (alpha));
    }
}
} // namespace artwork
