/*
 * Builds the glow layer in stages. renderBloom draws the jack sockets, pedal and logo into a
 * transparent image covering the bloom area. bloomBrightness turns each pixel into a float for how
 * far it rises above the threshold, and boxBlur3 spreads these with three rounds of separable box
 * filters. bloomImage then writes warm white with an alpha taken from each blurred value. Window
 * holds the sliding range that both filter passes share.
 */
#include "gui/artwork/Bloom.h"

#include "gui/artwork/JackSockets.h"
#include "gui/artwork/PremultipliedPixels.h"

namespace artwork
{
namespace
{
// Only what is brighter than about a third of full white glows.
constexpr float kThreshold = 0.32f;

// Box-filter passes keep running sums, so their cost does not grow with the radius. The
// window [i - radius, i + radius] is cut at the borders and the mean taken over what is left.
struct Window
{
    // A half-open range that only grows at hi and shrinks at lo, so within one pass each index is
    // added at most once and removed at most once.
    int lo = 0, hi = 0; // holds indices lo .. hi - 1

    // Must be called with i increasing: the window only slides forward. With count 10 and radius
    // 4, i 0 holds 0..4 (n 5), while i 7 holds 3..9 (n 7) because hi is capped at count.
    template <typename Add, typename Remove>
    int moveTo (int i, int count, int radius, Add&& add, Remove&& remove)
    {
        for (const int wantHi = juce::jmin (count, i + radius + 1); hi < wantHi; ++hi)
            add (hi);

        for (const int wantLo = juce::jmax (0, i - radius); lo < wantLo; ++lo)
            remove (lo);

        // The jmax keeps the divisor in the passes at 1 or more, even for an empty window.
        return juce::jmax (1, hi - lo);
    }
};

void horizontalPass (const float* in, float* out, int width, int height, int radius)
{
    for (int y = 0; y < height; ++y)
    {
        const float* src = in + (size_t) y * (size_t) width;
        float* dst = out + (size_t) y * (size_t) width;
        // The running sum is kept in double so that adding and subtracting many floats along a row
        // does not drift the mean.
        double sum = 0.0;
        Window window;

        for (int x = 0; x < width; ++x)
        {
            const int n = window.moveTo (
                x, width, radius, [&] (int i) { sum += src[i]; }, [&] (int i) { sum -= src[i]; });
            dst[x] = (float) (sum / n);
        }
    }
}

// Whole rows enter and leave the window, so memory is read in order.
void verticalPass (const float* in, float* out, int width, int height, int radius)
{
    // One running sum per column, into which whole rows are added and subtracted.
    std::vector<double> sums ((size_t) width, 0.0);
    Window window;

    auto addRow = [&] (int row, double sign) {
        const float* src = in + (size_t) row * (size_t) width;

        for (int x = 0; x < width; ++x)
            sums[(size_t) x] += sign * src[x];
    };

    for (int y = 0; y < height; ++y)
    {
        const int n = window.moveTo (
            y, height, radius, [&] (int i) { addRow (i, 1.0); }, [&] (int i) { addRow (i, -1.0); });
        float* dst = out + (size_t) y * (size_t) width;

        for (int x = 0; x < width; ++x)
            dst[x] = (float) (sums[(size_t) x] / n);
    }
}
} // namespace

juce::Rectangle<int> bloomArea (juce::Rectangle<int> pedalImageArea, juce::Rectangle<int> viewBounds)
{
    // A pedal at (100, 100, 200, 300) in a view of (0, 0, 250, 500) grows to (70, 70, 260, 360),
    // which is cut to the grown view (-30, -30, 310, 560), giving (70, 70, 210, 360).
    const auto area = pedalImageArea.expanded (kBloomMargin).getIntersection (viewBounds.expanded (kBloomMargin));
    return area.isEmpty() ? juce::Rectangle<int>() : area;
}

std::vector<float> bloomBrightness (const juce::Image& source)
{
    const juce::Image::BitmapData data (source, juce::Image::BitmapData::readOnly);
    std::vector<float> values ((size_t) data.width * (size_t) data.height);
    auto* v = values.data();

    for (int y = 0; y < data.height; ++y)
    {
        const auto* p = pixelAt (data, 0, y);

        for (int x = 0; x < data.width; ++x, p = juce::addBytesToPointer (p, data.pixelStride))
        {
            auto c = *p;
            // Unpremultiplied so that luma measures the colour alone; alpha is applied once,
            // below.
            c.unpremultiply();
            // Opaque white has luma 1 and maps to (1 - 0.32) / 0.68 = 1; any pixel whose alpha
            // times luma is 0.32 or less maps to 0.
            const float luma = 0.3f * c.getRed() / 255.0f + 0.59f * c.getGreen() / 255.0f + 0.11f * c.getBlue() / 255.0f;
            *v++ = juce::jmax (0.0f, (c.getAlpha() / 255.0f * luma - kThreshold) / (1.0f - kThreshold));
        }
    }

    return values;
}

void boxBlur3 (std::vector<float>& values, int width, int height, int radius)
{
    jassert (values.size() == (size_t) width * (size_t) height);
    // Each round blurs values into other and back again, so after the three rounds the result sits
    // in values.
    std::vector<float> other (values.size());

    for (int round = 0; round < 3; ++round)
    {
        horizontalPass (values.data(), other.data(), width, height, radius);
        verticalPass (other.data(), values.data(), width, height, radius);
    }
}

juce::Image bloomImage (const std::vector<float>& values, int width, int height)
{
    // Cleared to transparent, so pixels whose value is 0 or less are never written and stay clear.
    juce::Image image (juce::Image::ARGB, width, height, true);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const juce::Colour warm (kWarmWhite);
    const auto* v = values.data();

    for (int y = 0; y < height; ++y)
    {
        auto* p = pixelAt (data, 0, y);

        // v walks the values in the same row-by-row order bloomBrightness wrote them; every value
        // of 0.3125 or more reaches the 0.5 alpha cap.
        for (int x = 0; x < width; ++x, ++v, p = juce::addBytesToPointer (p, data.pixelStride))
            if (*v > 0.0f)
                p->set (premultipliedPixel (warm, alphaByte (juce::jmin (0.5f, 1.6f * *v))));
    }

    return image;
}

juce::Image renderBloom (juce::Rectangle<int> area, juce::Rectangle<int> pedalImageArea,
                         const juce::Image& pedalImage, const juce::Image& logoImage)
{
    if (area.isEmpty())
        return {};

    // A transparent background, so parts of the area outside the drawn pedal add no brightness.
    juce::Image source (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (source);
        // Moving the origin lets the painters draw in view coordinates while their output lands in
        // this area-sized image.
        g.setOrigin (-area.getPosition());
        paintJackSockets (g, pedalImageArea);
        g.setOpacity (1.0f);

        // The mark glows whether or not the tuner hides it on screen.
        const auto target = pedalImageArea.toFloat();

        // Each image is scaled to fill pedalImageArea whatever its own pixel size; an invalid
        // image is skipped.
        for (auto* image : { &pedalImage, &logoImage })
            if (image->isValid())
                g.drawImageTransformed (*image, juce::AffineTransform::scale (target.getWidth() / (float) image->getWidth(), target.getHeight() / (float) image->getHeight()).translated (target.getPosition()));
    }

    auto values = bloomBrightness (source);
    boxBlur3 (values, area.getWidth(), area.getHeight(), kBloomBlurRadius);
    return bloomImage (values, area.getWidth(), area.getHeight());
}
} // namespace artwork
