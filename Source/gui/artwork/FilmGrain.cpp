#include "gui/artwork/FilmGrain.h"

#include <algorithm>

namespace artwork
{
namespace
{
constexpr int kGrainSeed = 424242;
constexpr float kLightDotAlpha = 0.045f; // per unit of noise above the mean
constexpr float kDarkDotAlpha = 0.06f;   // per unit below: dark dots read a little stronger
} // namespace

juce::Image renderGrainTile()
{
    juce::Image tile (juce::Image::ARGB, kGrainTileSize, kGrainTileSize, true);
    const juce::Image::BitmapData data (tile, juce::Image::BitmapData::writeOnly);
    juce::Random random (kGrainSeed);

    for (int y = 0; y < kGrainTileSize; ++y)
    {
        auto* line = data.getLinePointer (y);

        for (int x = 0; x < kGrainTileSize; ++x)
        {
            // Three draws in a fixed order: the operands of one sum would be evaluated in any order.
            const float a = random.nextFloat();
            const float b = random.nextFloat();
            const float c = random.nextFloat();
            const float n = a + b + c - 1.5f;
            const auto colour = n > 0.0f ? juce::Colours::white.withAlpha (std::min (1.0f, kLightDotAlpha * n))
                                         : juce::Colours::black.withAlpha (std::min (1.0f, -kDarkDotAlpha * n));

            // An alpha that rounds to 0 leaves the cleared pixel transparent.
            if (colour.getAlpha() != 0)
                reinterpret_cast<juce::PixelARGB*> (line + x * data.pixelStride)->set (colour.getPixelARGB());
        }
    }

    return tile;
}
} // namespace artwork
