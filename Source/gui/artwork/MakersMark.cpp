/*
 * Builds the embossed maker's mark as its own image layer. The glyph paths are parsed once and
 * cached; markMask fills them at s pixels per view unit, and erodeToRing thins that mask to the
 * glyphs' rims. renderMakersMark then uses the ring as a clip for two shadows, a bright rim and a
 * lit face, and adds wear marks and chips on top. Wear and chips each start a generator from their
 * own fixed seed, so every render places them identically and no other generator is moved on.
 */
#include "gui/artwork/MakersMark.h"

#include "gui/lookandfeel/Theme.h"
#include "gui/artwork/PremultipliedPixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
const juce::Point<float> kMarkOrigin { kMarkLeft, kMarkTop };
// The direction shadows fall in, away from the light at the upper left.
const juce::Point<float> kShadowDir { 0.605186f, 0.796084f };

// Fixed seeds, so the wear and the chips land in the same places on every render at every scale.
constexpr juce::uint32 kWearSeed = 90210;
constexpr juce::uint32 kChipSeed = 4242;
// Bounds the search in placeMarkChips when little of the ring is opaque enough; the loop also
// stops once kMaxChips are placed.
constexpr int kChipTries = 1200;
constexpr int kMaxChips = 8;
// Alpha threshold for a chip centre; the rim fades at its inner edge, so only its solid parts
// qualify.
constexpr juce::uint8 kOpaqueEnough = 200;

// A monogram of the maker: a D, a V beside its upper half and a diamond below the V. The D's
// counter runs the other way round, so it stays open.
constexpr const char* kGlyphData[] {
    "M0 0 H7.2 C11.9 0 14.2 3.1 14.2 8.2 V23.78 C14.2 28.88 11.9 31.98 7.2 31.98 H0 Z "
    "M4.4 4.4 V27.58 H6.9 C8.9 27.58 9.8 26.3 9.8 23.4 V8.58 C9.8 5.68 8.9 4.4 6.9 4.4 Z",
    "M15.4 0 H19.9 L21.82 11.2 L23.74 0 H28.24 L24.1 18.6 H19.54 Z",
    "M21.82 19.9 L26.4 25.94 L21.82 31.98 L17.24 25.94 Z",
};

// Lit ivory paint, and the same paint a quarter brighter for the mark's rim.
juce::Colour markFace() { return litPaint (juce::Colour (palette::base::ink)); }

// The context is already scaled by s, so the mask is scaled by 1/s back into view units and moved
// so its top left sits at `at`. The fill then shows only where the ring has alpha. The saved state
// restores the clip, so later stamps are not cut by this one.
void stamp (juce::Graphics& g, const juce::Image& ring, float s, juce::Point<float> at, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (ring, juce::AffineTransform::scale (1.0f / s).translated (at));
    g.fillAll (colour);
}

// Takes two draws from r, x first and then y, giving a uniform point in the mark's box.
juce::Point<float> anywhereOnMark (juce::Random& r)
{
    const float x = kMarkLeft + kMarkWidth * r.nextFloat();
    const float y = kMarkTop + kMarkHeight * r.nextFloat();
    return { x, y };
}

// The draws come in a fixed order: 45 dots, 3 halos, then 2 scratches. Reordering or resizing any
// loop moves every later position. It is called inside the ring clip, so only the ring shows these
// marks.
void wear (juce::Graphics& g)
{
    juce::Random r ((juce::int64) kWearSeed);

    for (int i = 0; i < 45; ++i)
    {
        // Radius from 0.3 to 1.2 view units; alpha from 0.08 to 0.22.
        const float radius = 0.3f + 0.9f * r.nextFloat();
        const float alpha = 0.08f + 0.14f * r.nextFloat();
        const auto c = anywhereOnMark (r);
        g.setColour (juce::Colour (palette::enclosure::markShadow).withAlpha (alpha));
        g.fillEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
    }

    for (int i = 0; i < 3; ++i)
    {
        const auto c = anywhereOnMark (r);
        const float radius = 3.0f + 5.0f * r.nextFloat();
        g.setGradientFill (juce::ColourGradient (juce::Colour (palette::enclosure::markHalo), c, juce::Colour (palette::enclosure::markHaloEnd),
                                                 c.translated (radius, 0.0f), true));
        g.fillEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
    }

    g.setColour (juce::Colour (palette::enclosure::markDim));

    for (int i = 0; i < 2; ++i)
    {
        const auto c = anywhereOnMark (r);
        // Angle within ±0.6 radians of horizontal, so scratches run roughly left to right.
        const float angle = (r.nextFloat() - 0.5f) * 1.2f;
        const float len = 4.0f + 9.0f * r.nextFloat();
        const float width = 0.35f + 0.3f * r.nextFloat();
        g.drawLine (c.x, c.y, c.x + len * std::cos (angle), c.y + len * std::sin (angle), width);
    }
}
} // namespace

const std::vector<juce::Path>& markGlyphs()
{
    // A function-local static is built once, with thread-safe initialisation, and then shared by
    // every caller.
    static const std::vector<juce::Path> glyphs = [] {
        std::vector<juce::Path> paths;

        for (auto* data : kGlyphData)
            paths.push_back (juce::Drawable::parseSVGPath (data));

        return paths;
    }();
    return glyphs;
}

int markRingRadius (float s)
{
    // Example: s = 2 gives round(1.7) = 2 pixels. s = 0.5 gives round(0.425) = 0, which is raised
    // to 1.
    return juce::jmax (1, juce::roundToInt (0.85f * s));
}

juce::Image markMask (float s)
{
    // The two spare pixels stop glyph antialiasing at the far edges from being cut off.
    juce::Image mask (juce::Image::ARGB, (int) std::ceil (kMarkWidth * s) + 2, (int) std::ceil (kMarkHeight * s) + 2, true);
    juce::Graphics g (mask);
    // One scale takes glyph units to view units (kGlyphScale) and view units to pixels (s).
    g.addTransform (juce::AffineTransform::scale (kGlyphScale * s));
    g.setColour (juce::Colour (kWarmWhite));

    for (auto& glyph : markGlyphs())
        g.fillPath (glyph);

    return mask;
}

void erodeToRing (juce::Image& mask, int radius)
{
    const juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);
    const int w = data.width, h = data.height;

    // The alpha is copied first, so the erosion reads the original mask and not pixels already
    // rewritten in this pass.
    std::vector<juce::uint8> alpha ((size_t) (w * h));

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[(size_t) (y * w + x)] = pixelAt (data, x, y)->getAlpha();

    // Offsets inside a circle of the given radius. Radius 1 gives five: the centre and its four
    // direct neighbours.
    std::vector<juce::Point<int>> disc;

    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                disc.push_back ({ dx, dy });

    const juce::Colour warm (kWarmWhite);

    for (int y = 0; y < h; ++y)
    {
        auto* row = pixelAt (data, 0, y);

        for (int x = 0; x < w; ++x, row = juce::addBytesToPointer (row, data.pixelStride))
        {
            const int a = alpha[(size_t) (y * w + x)];
            int least = a;

            for (auto d : disc)
            {
                const int nx = x + d.x, ny = y + d.y;
                // Offsets outside the image count as 0, so glyph pixels at the image border keep
                // their full alpha. The scan stops at 0 because the minimum cannot fall further.
                least = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0 : juce::jmin (least, (int) alpha[(size_t) (ny * w + nx)]);

                if (least == 0)
                    break;
            }

            // Example: deep inside a glyph a = 255 and least = 255, which gives 0 (cleared). At
            // the glyph's edge least = 0, which keeps 255.
            row->set (premultipliedPixel (warm, a - least));
        }
    }
}

std::vector<MarkChip> placeMarkChips (const juce::Image& ring, float s)
{
    std::vector<MarkChip> chips;
    juce::Random r ((juce::int64) kChipSeed);

    for (int attempt = 0; attempt < kChipTries && (int) chips.size() < kMaxChips; ++attempt)
    {
        const float dx = kMarkWidth * r.nextFloat();
        const float dy = kMarkHeight * r.nextFloat();

        // The ring's pixels start at the mark's top left, so the offset times s is its pixel. A
        // rejected try has still used two draws.
        if (ring.getPixelAt ((int) (s * dx), (int) (s * dy)).getAlpha() < kOpaqueEnough)
            continue;

        const float u1 = r.nextFloat();
        const float u2 = r.nextFloat();
        // The product of two uniforms leans toward small values, so most chips are near 0.3 units
        // across and few reach 1.1.
        const float R = 0.3f + 0.8f * u1 * u2;
        const juce::Point<float> centre (kMarkLeft + dx, kMarkTop + dy);

        MarkChip chip { centre, {} };

        for (int k = 0; k < 6; ++k)
        {
            // Six corners 60 degrees apart, starting straight above the centre.
            const float theta = (float) k * kPi / 3.0f;
            // Each corner lies between 0.6R and 1.2R from the centre, which makes the outline
            // ragged.
            const float radius = (0.6f + 0.6f * r.nextFloat()) * R;
            const juce::Point<float> corner (centre.x + radius * std::sin (theta), centre.y - radius * std::cos (theta));

            if (k == 0)
                chip.shape.startNewSubPath (corner);
            else
                chip.shape.lineTo (corner);
        }

        chip.shape.closeSubPath();
        chips.push_back (std::move (chip));
    }

    return chips;
}

juce::Image renderMakersMark (int width, int height, float s)
{
    juce::Image logo (juce::Image::ARGB, width, height, true);
    auto ring = markMask (s);
    erodeToRing (ring, markRingRadius (s));

    juce::Graphics g (logo);
    // From here on, all drawing is in view units.
    g.addTransform (juce::AffineTransform::scale (s));

    // Everything below lies on the mark. Without this the renderer would resample the mask
    // across the whole image for every stamp. The box starts above and left of every stamp's
    // origin, so the resampler steps through the mask from the same sub-pixel phase.
    g.reduceClipRegion (juce::Rectangle<float> (kMarkLeft, kMarkTop, kMarkWidth, kMarkHeight).expanded (4.0f).getSmallestIntegerContainer());

    // Embossed: a soft shadow, a firmer one, the bright rim, then the lit face just up-left of it.
    stamp (g, ring, s, kMarkOrigin + kShadowDir * 1.2f, juce::Colours::black.withAlpha ((juce::uint8) 0x2e));
    // Both shadows fall outside the ring clip and show around the mark. The nearer one is darker
    // (0x52 against 0x2e), so the shadow firms up toward the glyphs.
    stamp (g, ring, s, kMarkOrigin + kShadowDir * 0.7f, juce::Colours::black.withAlpha ((juce::uint8) 0x52));

    // This clip stays in force until the function returns, so the rim, the face, the wear and the
    // chips all land only on the ring.
    juce::Graphics::ScopedSaveState onRing (g);
    g.reduceClipRegion (ring, juce::AffineTransform::scale (1.0f / s).translated (kMarkOrigin));
    g.setColour (markFace().brighter (0.25f));
    // Colours the whole ring in the rim tone, with 2 units to spare. The face stamp that follows
    // covers only where the ring overlaps its own shifted copy, which leaves rim colour along the
    // upper-left edges.
    g.fillRect (juce::Rectangle<float> (kMarkLeft - 2.0f, kMarkTop - 2.0f, kMarkWidth + 4.0f, kMarkHeight + 4.0f));
    stamp (g, ring, s, kMarkOrigin + kShadowDir * 0.45f, markFace());

    wear (g);

    g.setColour (juce::Colour (palette::enclosure::markChip));

    // All chips share one flat colour and are clipped to the ring.
    for (auto& chip : placeMarkChips (ring, s))
        g.fillPath (chip.shape);

    return logo;
}
} // namespace artwork
