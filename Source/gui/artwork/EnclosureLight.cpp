/*
 * Paints three lighting layers over a W by H rectangle through a ShapeFill, each filled with a
 * gradient. The first is a linear shade from transparent to black toward the lower right, the
 * second a radial warm-white glow near the top left, and the third linear warm sheen bands. The
 * caller supplies every alpha.
 */
#include "gui/artwork/EnclosureLight.h"

#include "gui/artwork/PremultipliedPixels.h"

namespace artwork
{
namespace
{
const juce::Colour kWarm { kWarmWhite };
constexpr std::array<double, 10> kSheenStops { 0.0, 0.1, 0.17, 0.205, 0.24, 0.33, 0.52, 0.58, 0.64, 1.0 };
} // namespace

void fillShade (ShapeFill& fill, float W, float H, juce::uint8 shadeAlpha)
{
    fill.fillRect ({ W, H }, juce::ColourGradient (juce::Colours::transparentBlack, 0.3f * W, 0.15f * H, juce::Colours::black.withAlpha (shadeAlpha), W, 0.9f * H, false));
}

void fillTopLeftGlow (ShapeFill& fill, float W, float H, juce::uint8 centreAlpha, juce::uint8 midAlpha)
{
    const juce::Point<float> centre (0.2f * W, 0.04f * H);
    juce::ColourGradient glow (kWarm.withAlpha (centreAlpha), centre, kWarm.withAlpha ((juce::uint8) 0),
                               centre.translated (0.5f * W, 0.0f), true);
    glow.addColour (0.35, kWarm.withAlpha (midAlpha));
    fill.fillRect ({ W, H }, glow);
}

void fillSheenBands (ShapeFill& fill, float W, float H, const SheenAlphas& alphas)
{
    juce::ColourGradient bands (kWarm.withAlpha (alphas.front()), 0.0f, 0.0f,
                                kWarm.withAlpha (alphas.back()), 0.9f * W, 0.75f * H, false);

    // alphas[i] pairs with kSheenStops[i]; the first and last are the gradient's end colours.
    for (size_t i = 1; i + 1 < kSheenStops.size(); ++i)
        bands.addColour (kSheenStops[i], kWarm.withAlpha (alphas[i]));

    fill.fillRect ({ W, H }, bands);
}
} // namespace artwork
