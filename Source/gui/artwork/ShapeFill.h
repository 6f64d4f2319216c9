#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace artwork
{
// Fills paths in solid colours into an ARGB image with the pixels that juce::Graphics's
// software renderer gives, for the tens of thousands of tiny specks and pores of the artwork.
// The renderer sizes every fill's edge table to the whole clip, so a 2-pixel dot costs a walk
// over every row of the image. Here each table keeps the clip's full width (the renderer clamps
// stray edges of nearly flat segments to it, which can reach well outside the shape) but only
// the rows the shape covers, which leaves every row, and so every pixel, as it was.
class ShapeFill
{
public:
    // transform maps path coordinates to image pixels, as Graphics::addTransform would. rows
    // (image pixels, empty for all) limits every fill to those rows, as Graphics::reduceClipRegion
    // (rows) before the transform would: each row comes out as it would without the limit, so
    // bands of one image can be drawn side by side.
    ShapeFill (juce::Image& image, juce::AffineTransform transform, juce::Rectangle<int> rows = {});

    // Limits every later fill to the path, as Graphics::reduceClipRegion on a fresh context.
    void clipTo (const juce::Path& path);

    // As Graphics::fillPath (path, extra) with the colour set.
    void fillPath (const juce::Path& path, juce::Colour colour, const juce::AffineTransform& extra = {});

    // As saving the state, Graphics::reduceClipRegion (clipPath), Graphics::fillPath (path, extra)
    // and restoring, with the clip worked out only over the rows the shapes cover.
    void fillPathWithin (const juce::Path& clipPath, const juce::Path& path, juce::Colour colour,
                         const juce::AffineTransform& extra = {});

    // As Graphics::setGradientFill (gradient) then Graphics::fillRect (area).
    void fillRect (juce::Rectangle<float> area, const juce::ColourGradient& gradient);

    // As Graphics::fillEllipse, without allocating a path each time.
    void fillEllipse (float x, float y, float width, float height, juce::Colour colour);

private:
    struct Placed
    {
        juce::AffineTransform transform; // path to pixels
        juce::Rectangle<int> bounds;     // in pixels
    };

    // Where a fill lands, or nothing when it is empty or misses the clip, as the renderer checks.
    std::optional<Placed> place (const juce::Path&, const juce::AffineTransform& extra) const;
    juce::Rectangle<int> rowsAround (juce::Rectangle<int> shape) const;
    void fill (juce::EdgeTable&, juce::Colour);

    juce::Image& target;
    juce::Image::BitmapData pixels;
    juce::AffineTransform transform;
    juce::Rectangle<int> band; // the rows given, or the whole image
    juce::Rectangle<int> clipBounds;
    std::optional<juce::EdgeTable> clip;
    juce::Array<juce::Path> clipPaths; // the same clip, for fills drawn through juce::Graphics
    juce::Path ellipse;
};
} // namespace artwork
