#include "gui/artwork/ShapeFill.h"

namespace artwork
{
namespace
{
// The blending of the renderer's solid-colour filler: single pixels blend with the coverage
// as extra alpha, runs blend a colour whose alpha was multiplied first, and opaque runs replace.
// The two roundings differ, so each case must take its own path.
struct SolidBlend
{
    const juce::Image::BitmapData& data;
    juce::PixelARGB colour;
    juce::uint8* line = nullptr;

    juce::PixelARGB* pixel (int x) const noexcept { return (juce::PixelARGB*) (line + x * data.pixelStride); }

    void setEdgeTableYPos (int y) noexcept { line = data.getLinePointer (y); }
    void handleEdgeTablePixel (int x, int level) const noexcept { pixel (x)->blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { pixel (x)->blend (colour); }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        auto c = colour;
        c.multiplyAlpha (level);
        run (x, width, c);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { run (x, width, colour); }

    void run (int x, int width, juce::PixelARGB c) const noexcept
    {
        auto* p = pixel (x);
        const bool opaque = c.getAlpha() >= 0xff;

        for (int i = 0; i < width; ++i, p = juce::addBytesToPointer (p, data.pixelStride))
        {
            if (opaque)
                p->set (c);
            else
                p->blend (c);
        }
    }
};
} // namespace

ShapeFill::ShapeFill (juce::Image& image, juce::AffineTransform t, juce::Rectangle<int> rows)
    : target (image), pixels (image, juce::Image::BitmapData::readWrite), transform (t),
      band (rows.isEmpty() ? image.getBounds() : image.getBounds().getIntersection (rows.withX (0).withWidth (image.getWidth()))),
      clipBounds (band)
{
    jassert (image.getFormat() == juce::Image::ARGB);
}

void ShapeFill::clipTo (const juce::Path& path)
{
    // A fresh context's clip is its rectangle, turned into an edge table when a path clips it.
    if (! clip)
        clip.emplace (juce::RectangleList<int> (clipBounds));

    clip->clipToEdgeTable (juce::EdgeTable (clip->getMaximumBounds(), path, transform));
    clipBounds = clip->getMaximumBounds();
    clipPaths.add (path);
}

std::optional<ShapeFill::Placed> ShapeFill::place (const juce::Path& path, const juce::AffineTransform& extra) const
{
    if (path.isEmpty() || clipBounds.isEmpty())
        return {};

    const auto t = extra.followedBy (transform);
    const auto bounds = path.getBoundsTransformed (t).getSmallestIntegerContainer();

    if (! bounds.intersects (clipBounds))
        return {};

    return Placed { t, bounds };
}

void ShapeFill::fillPath (const juce::Path& path, juce::Colour colour, const juce::AffineTransform& extra)
{
    const auto placed = place (path, extra);

    if (! placed)
        return;

    juce::EdgeTable table (rowsAround (placed->bounds), path, placed->transform);

    if (clip)
        table.clipToEdgeTable (*clip);

    fill (table, colour);
}

void ShapeFill::fillPathWithin (const juce::Path& clipPath, const juce::Path& path, juce::Colour colour,
                                const juce::AffineTransform& extra)
{
    const auto placed = place (path, extra);

    if (! placed)
        return;

    // The renderer copies the whole clip and cuts it with clipPath. Over the rows of both shapes,
    // a full-coverage table cut by the clip holds the clip's own edges and levels
    // ((255 * (level + 1)) >> 8 == level), so cutting that instead gives the same rows.
    const auto rows = rowsAround (placed->bounds.getUnion (clipPath.getBoundsTransformed (transform).getSmallestIntegerContainer()));
    juce::EdgeTable local (rows);

    if (clip)
        local.clipToEdgeTable (*clip);

    local.clipToEdgeTable (juce::EdgeTable (rows, clipPath, transform));

    juce::EdgeTable table (rowsAround (placed->bounds), path, placed->transform);
    table.clipToEdgeTable (local);
    fill (table, colour);
}

juce::Rectangle<int> ShapeFill::rowsAround (juce::Rectangle<int> shape) const
{
    // A spare row above and below covers the rounding of the shape's top and bottom.
    const auto rows = shape.expanded (0, 1);
    return clipBounds.withTop (juce::jmax (clipBounds.getY(), rows.getY()))
        .withBottom (juce::jmin (clipBounds.getBottom(), rows.getBottom()));
}

void ShapeFill::fill (juce::EdgeTable& table, juce::Colour colour)
{
    SolidBlend blend { pixels, colour.getPixelARGB() };
    table.iterate (blend);
}

void ShapeFill::fillRect (juce::Rectangle<float> area, const juce::ColourGradient& gradient)
{
    // A few large fills: the renderer's own gradient filler, through the same clip. Software
    // images share their pixels, so this draws into what the other fills write.
    // Placed in pixels first: with no transform left, the renderer takes its plain radial filler
    // rather than the general transformed one.
    juce::Graphics g (target);
    g.reduceClipRegion (band);
    for (const auto& p : clipPaths)
        g.reduceClipRegion (p, transform);

    auto inPixels = gradient;
    inPixels.point1 = gradient.point1.transformedBy (transform);
    inPixels.point2 = gradient.point2.transformedBy (transform);
    g.setGradientFill (inPixels);
    g.fillRect (area.transformedBy (transform));
}

void ShapeFill::fillEllipse (float x, float y, float width, float height, juce::Colour colour)
{
    // Drawn in bands, most ellipses miss the band's rows: skip them before making a path.
    const auto box = juce::Rectangle<float> (x, y, width, height).transformedBy (transform).getSmallestIntegerContainer();
    if (! box.expanded (1).intersects (clipBounds))
        return;

    ellipse.clear();
    ellipse.addEllipse (x, y, width, height);
    fillPath (ellipse, colour);
}
} // namespace artwork
