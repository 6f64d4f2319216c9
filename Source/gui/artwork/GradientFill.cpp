/*
 * Fills a rectangle with a ColourGradient directly into bitmap data, following the software
 * renderer's pixel rules. fillRectWithGradient builds an edge table for the transformed rectangle
 * within the clip or the image, and moves sampling to pixel centres. It then builds the colour
 * lookup table and picks one of three iterators. Filler wraps that iterator for
 * EdgeTable::iterate. For each row, setEdgeTableYPos sets the line pointer and the iterator's
 * per-row terms before any pixel handlers run. Fully covered runs fetch colours 256 at a time and
 * hand them to blendPixels, while partial coverage blends pixel by pixel with the level as extra
 * alpha.
 */
#include "gui/artwork/GradientFill.h"

#include "gui/artwork/PixelBlend.h"

namespace artwork
{
namespace
{
using juce::PixelARGB;

// The renderer's colour lookup for a linear gradient, index = (x * scale - start) >> 12.
struct Linear
{
    Linear (const juce::ColourGradient& gradient, const juce::AffineTransform& transform, const PixelARGB* colours, int numEntries_)
        : lut (colours), numEntries (numEntries_)
    {
        auto p1 = gradient.point1;
        auto p2 = gradient.point2;

        if (! transform.isIdentity())
        {
            // Under a transform, p3 is set 100 units from p2, perpendicular to the gradient,
            // marking a line of equal colour through p2. After transforming, p2 becomes the point
            // on that line nearest p1. The gradient thus runs across its transformed bands even
            // under an unequal scale.
            auto p3 = juce::Line<float> (p2, p1).getPointAlongLine (0.0f, 100.0f);
            p1.applyTransform (transform);
            p2.applyTransform (transform);
            p3.applyTransform (transform);
            p2 = juce::Line<float> (p2, p3).findNearestPointTo (p1);
        }

        // A 0.001 tolerance routes near-vertical and near-horizontal gradients to the one-term
        // paths.
        vertical = std::abs (p1.x - p2.x) < 0.001f;
        horizontal = std::abs (p1.y - p2.y) < 0.001f;

        if (vertical)
        {
            // The scale is a 12-bit fixed-point count of table entries per pixel. E.g. 255 entries
            // over 100 pixels gives 10445. Fifty pixels past p1 that yields (50 * 10445) >> 12 =
            // 127.
            scale = juce::roundToInt ((double) ((int64_t) numEntries << (int) numScaleBits) / (double) (p2.y - p1.y));
            start = juce::roundToInt (p1.y * (float) scale);
        }
        else if (horizontal)
        {
            scale = juce::roundToInt ((double) ((int64_t) numEntries << (int) numScaleBits) / (double) (p2.x - p1.x));
            start = juce::roundToInt (p1.x * (float) scale);
        }
        else
        {
            // Slanted gradients need a per-row start; setY derives it from yTerm and the scaled
            // grad, so each row stays a linear index in x.
            grad = (p2.getY() - p1.y) / (double) (p1.x - p2.x);
            yTerm = p1.getY() - p1.x / grad;
            scale = juce::roundToInt ((double) ((int64_t) numEntries << (int) numScaleBits) / (yTerm * grad - (p2.y * grad - p2.x)));
            grad *= scale;
        }
    }

    void setY (int y) noexcept
    {
        // A vertical gradient has one colour per row, looked up once here and reused by pixel and
        // colours.
        if (vertical)
            linePix = lut[juce::jlimit (0, numEntries, (y * scale - start) >> (int) numScaleBits)];
        else if (! horizontal)
            start = juce::roundToInt ((y - yTerm) * grad);
    }

    PixelARGB pixel (int x) const noexcept
    {
        return vertical ? linePix : lut[juce::jlimit (0, numEntries, (x * scale - start) >> (int) numScaleBits)];
    }

    // The colours of a run, stepping the index instead of multiplying for every pixel.
    void colours (PixelARGB* out, int x, int width) const noexcept
    {
        if (vertical)
        {
            std::fill (out, out + width, linePix);
            return;
        }

        // Adding scale each step gives the same integers as x * scale - start, without a multiply
        // per pixel.
        for (int i = 0, raw = x * scale - start; i < width; ++i, raw += scale)
            out[i] = lut[juce::jlimit (0, numEntries, raw >> (int) numScaleBits)];
    }

    const PixelARGB* const lut;
    const int numEntries;
    PixelARGB linePix;
    int start = 0, scale = 0;
    double grad = 0, yTerm = 0;
    bool vertical = false, horizontal = false;
    enum { numScaleBits = 12 };
};

// The renderer's circular radial gradient, for a transform that is only a translation.
struct Radial
{
    // The transform is ignored: fillRectWithGradient folds a pure translation into the gradient
    // points before choosing this type.
    Radial (const juce::ColourGradient& gradient, const juce::AffineTransform&, const PixelARGB* colours, int numEntries_)
        : lut (colours), numEntries (numEntries_), gx1 (gradient.point1.x), gy1 (gradient.point1.y)
    {
        auto diff = gradient.point1 - gradient.point2;
        maxDist = diff.x * diff.x + diff.y * diff.y;
        // maxDist is the squared radius, and invScale maps distance to table index. E.g. radius
        // 100 with 255 entries puts distance 50 at index round(127.5) = 128; points at or beyond
        // the radius take the last entry.
        invScale = numEntries / std::sqrt (maxDist);
    }

    void setY (int y) noexcept
    {
        dy = y - gy1;
        dy *= dy;
    }

    PixelARGB pixel (int px) const noexcept
    {
        auto x = px - gx1;
        x *= x;
        x += dy;
        return lut[x >= maxDist ? numEntries : juce::roundToInt (std::sqrt (x) * invScale)];
    }

    void colours (PixelARGB* out, int x, int width) const noexcept
    {
        for (int i = 0; i < width; ++i)
            out[i] = pixel (x + i);
    }

    const PixelARGB* const lut;
    const int numEntries;
    const double gx1, gy1;
    double maxDist, invScale, dy = 0;
};

// The renderer's radial gradient under a scale: each pixel mapped back through the inverse.
struct TransformedRadial : Radial
{
    TransformedRadial (const juce::ColourGradient& gradient, const juce::AffineTransform& transform, const PixelARGB* colours, int numEntries_)
        : Radial (gradient, transform, colours, numEntries_), inverse (transform.inverted())
    {
        // Each pixel is mapped back through the inverse, relative to the gradient centre. The row
        // terms come from setY, and only the x coefficients are used per pixel.
        tM10 = inverse.mat10;
        tM00 = inverse.mat00;
    }

    void setY (int y) noexcept
    {
        auto floatY = (float) y;
        lineYM01 = inverse.mat01 * floatY + inverse.mat02 - gx1;
        lineYM11 = inverse.mat11 * floatY + inverse.mat12 - gy1;
    }

    PixelARGB pixel (int px) const noexcept
    {
        double x = px;
        auto y = tM10 * x + lineYM11;
        x = tM00 * x + lineYM01;
        x *= x;
        x += y * y;

        if (x >= maxDist)
            return lut[numEntries];

        // Rounding just inside the radius can reach numEntries; jmin keeps the index at the last
        // entry.
        return lut[juce::jmin (numEntries, juce::roundToInt (std::sqrt (x) * invScale))];
    }

    void colours (PixelARGB* out, int x, int width) const noexcept
    {
        for (int i = 0; i < width; ++i)
            out[i] = pixel (x + i);
    }

    double tM10 = 0, tM00 = 0, lineYM01 = 0, lineYM11 = 0;
    const juce::AffineTransform inverse;
};

// The renderer's gradient filler: partial pixels blend with their coverage as extra alpha.
template <typename Iterator>
struct Filler : Iterator
{
    // numColours - 1 is passed, so numEntries is the last valid index and every clamp above stays
    // inside the table.
    Filler (const juce::Image::BitmapData& d, const juce::ColourGradient& g, const juce::AffineTransform& t, const PixelARGB* colours, int numColours)
        : Iterator (g, t, colours, numColours - 1), data (d)
    {
    }

    PixelARGB* at (int x) const noexcept { return (PixelARGB*) (line + x * data.pixelStride); }

    void setEdgeTableYPos (int y) noexcept
    {
        line = data.getLinePointer (y);
        Iterator::setY (y);
    }

    // level is the edge table's coverage, 0..255, applied as extra alpha on top of the gradient's
    // own.
    void handleEdgeTablePixel (int x, int level) const noexcept { at (x)->blend (Iterator::pixel (x), (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { at (x)->blend (Iterator::pixel (x)); }

    // Fully covered runs: the colours a chunk at a time, then blended together.
    void blendRun (int x, int width) const noexcept
    {
        // The chunked path needs contiguous PixelARGB for blendPixels; any other stride blends one
        // pixel at a time.
        if (data.pixelStride != (int) sizeof (PixelARGB))
        {
            for (int i = 0; i < width; ++i)
                at (x + i)->blend (Iterator::pixel (x + i));

            return;
        }

        // A 256-pixel stack buffer bounds memory for runs of any width.
        constexpr int kChunk = 256;
        PixelARGB chunk[kChunk];

        for (int done = 0; done < width; done += kChunk)
        {
            const int n = juce::jmin (kChunk, width - done);
            Iterator::colours (chunk, x + done, n);
            blendPixels (at (x + done), chunk, n);
        }
    }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        // Coverage of 0xff or more counts as full, taking the chunked path.
        if (level >= 0xff)
            return blendRun (x, width);

        auto* dest = at (x);

        for (int i = 0; i < width; ++i, dest = juce::addBytesToPointer (dest, data.pixelStride))
            dest->blend (Iterator::pixel (x + i), (juce::uint32) level);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRun (x, width); }

    const juce::Image::BitmapData& data;
    juce::uint8* line = nullptr;
};

template <typename Iterator>
void render (const juce::EdgeTable& region, const juce::Image::BitmapData& pixels, const juce::ColourGradient& g,
             const juce::AffineTransform& t, const PixelARGB* lut, int numColours)
{
    Filler<Iterator> filler (pixels, g, t, lut, numColours);
    region.iterate (filler);
}
} // namespace

void fillRectWithGradient (const juce::Image::BitmapData& pixels, const juce::EdgeTable* clip,
                           const juce::AffineTransform& transform, juce::Rectangle<float> area,
                           const juce::ColourGradient& gradient)
{
    const juce::Rectangle<int> imageBounds (pixels.width, pixels.height);
    // With no clip, the image bounds limit the region instead.
    const auto clipBounds = clip != nullptr ? clip->getMaximumBounds() : imageBounds;
    // A transform that only translates moves the rectangle; a scale maps its corners.
    const auto target = transform.isOnlyTranslation() ? area.translated (transform.getTranslationX(), transform.getTranslationY())
                                                      : area.transformedBy (transform);
    // The intersection is taken in pixel space; an empty result draws nothing.
    const auto clipped = clipBounds.toFloat().getIntersection (target);

    if (clipped.isEmpty())
        return;

    // The region as the renderer builds it: the float rectangle's own table, then the clip.
    juce::EdgeTable region (clipped);

    if (clip != nullptr)
    {
        region.clipToEdgeTable (*clip);
    }
    else
    {
        // Without a clip, any part of the region outside the image is cut away, so no row or
        // column beyond the bitmap is visited.
        juce::RectangleList<int> outside (region.getMaximumBounds());

        if (outside.subtract (juce::RectangleList<int> (imageBounds)))
            for (auto& r : outside)
                region.excludeRectangle (r);
    }

    if (region.isEmpty())
        return;

    // Pixel centres: the renderer samples gradients half a pixel in.
    auto g = gradient;
    // The half-pixel shift samples at pixel centres. When the whole transform is a translation, it
    // is folded into the gradient points and t becomes identity. Linear then skips its transform
    // step, and a radial gradient uses the plain Radial.
    auto t = transform.translated (-0.5f, -0.5f);
    const bool onlyTranslation = t.isOnlyTranslation();

    if (onlyTranslation)
    {
        g.point1.applyTransform (t);
        g.point2.applyTransform (t);
        t = {};
    }

    juce::HeapBlock<PixelARGB> lut;
    // The table holds numColours entries, indexed 0..numColours - 1.
    const int numColours = g.createLookupTable (t, lut);

    if (! g.isRadial)
        render<Linear> (region, pixels, g, t, lut, numColours);
    else if (onlyTranslation)
        render<Radial> (region, pixels, g, t, lut, numColours);
    else
        render<TransformedRadial> (region, pixels, g, t, lut, numColours);
}
} // namespace artwork
