#include "gui/editor/PedalSurround.h"

#include "gui/artwork/FilmGrain.h"

#include <cmath>

namespace
{
constexpr int kBandUnits = 6;        // view units along each edge: backdrop only, no control reaches there
constexpr float kSmoothUnits = 6.0f; // half-width of the smoothing along the edge, in view units

// The mean colour across `band` for each pixel along it, box-smoothed along it.
juce::Image stripFrom (const juce::Image& band, bool alongY, int radius)
{
    const juce::Image::BitmapData pixels (band, juce::Image::BitmapData::readOnly);
    const int length = alongY ? pixels.height : pixels.width, across = alongY ? pixels.width : pixels.height;

    std::vector<juce::Colour> means ((size_t) length);
    for (int i = 0; i < length; ++i)
    {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        for (int j = 0; j < across; ++j)
        {
            const auto c = alongY ? pixels.getPixelColour (j, i) : pixels.getPixelColour (i, j);
            r += c.getFloatRed();
            g += c.getFloatGreen();
            b += c.getFloatBlue();
        }
        means[(size_t) i] = juce::Colour::fromFloatRGBA (r / (float) across, g / (float) across, b / (float) across, 1.0f);
    }

    juce::Image strip (juce::Image::RGB, alongY ? 1 : length, alongY ? length : 1, false);
    for (int i = 0; i < length; ++i)
    {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        const int from = juce::jmax (0, i - radius), to = juce::jmin (length - 1, i + radius);
        for (int k = from; k <= to; ++k)
        {
            r += means[(size_t) k].getFloatRed();
            g += means[(size_t) k].getFloatGreen();
            b += means[(size_t) k].getFloatBlue();
        }
        const float n = (float) (to - from + 1);
        strip.setPixelAt (alongY ? 0 : i, alongY ? i : 0, juce::Colour::fromFloatRGBA (r / n, g / n, b / n, 1.0f));
    }
    return strip;
}
} // namespace

std::array<juce::Image, 4> PedalSurround::edgeStrips (juce::Component& view, float pixelsPerUnit)
{
    const int w = view.getWidth(), h = view.getHeight();
    const int radius = juce::jmax (1, juce::roundToInt (kSmoothUnits * pixelsPerUnit));

    // Drawn at the density the view is shown at, so its cached layers serve as they are.
    const auto band = [&] (juce::Rectangle<int> area) { return view.createComponentSnapshot (area, true, pixelsPerUnit); };
    return { stripFrom (band ({ 0, 0, kBandUnits, h }), true, radius),
             stripFrom (band ({ w - kBandUnits, 0, kBandUnits, h }), true, radius),
             stripFrom (band ({ 0, 0, w, kBandUnits }), false, radius),
             stripFrom (band ({ 0, h - kBandUnits, w, kBandUnits }), false, radius) };
}

void PedalSurround::paint (juce::Graphics& g, juce::Component& view, juce::Rectangle<float> pedal, juce::Rectangle<int> whole)
{
    const juce::Point<int> size (juce::roundToInt (pedal.getWidth()), juce::roundToInt (pedal.getHeight()));
    if (edges[left].isNull() || size != edgesFor)
    {
        edges = edgeStrips (view, pedal.getWidth() / (float) view.getWidth());
        edgesFor = size;
    }

    const auto area = whole.toFloat();
    const auto stretch = [&] (const juce::Image& strip, juce::Rectangle<float> target) {
        if (target.isEmpty())
            return;
        g.drawImage (strip, target, juce::RectanglePlacement::stretchToFit);
    };

    // Side margins run the full height of the pedal; above and below it, the full width. The
    // strips reach a little under the pedal, whose edge pixel is only partly covered.
    stretch (edges[left], { area.getX(), pedal.getY(), pedal.getX() - area.getX() + 1.0f, pedal.getHeight() });
    stretch (edges[right], { pedal.getRight() - 1.0f, pedal.getY(), area.getRight() - pedal.getRight() + 1.0f, pedal.getHeight() });
    stretch (edges[top], { pedal.getX(), area.getY(), pedal.getWidth(), pedal.getY() - area.getY() + 1.0f });
    stretch (edges[bottom], { pedal.getX(), pedal.getBottom() - 1.0f, pedal.getWidth(), area.getBottom() - pedal.getBottom() + 1.0f });

    // The view's film grain, tiled on from its own origin so the texture runs on too.
    if (grain.isNull())
        grain = artwork::renderGrainTile();
    const float scale = pedal.getWidth() / (float) view.getWidth();
    g.setFillType (juce::FillType (grain, juce::AffineTransform::scale (0.5f * scale).translated (pedal.getX(), pedal.getY())));
    g.fillRect (area);
}
