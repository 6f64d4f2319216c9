#include "gui/artwork/Backdrop.h"

#include "gui/artwork/ValueNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

// Every pixel is a fixed single-precision formula of its position and one random stream, so the
// image is reproducible bit for bit. The speed-ups below only hoist terms that depend on one
// axis; each is computed with the same operations in the same order as the full formula.
namespace artwork
{
namespace
{
struct Octave
{
    int viewCell; // cell size in view pixels
    int seed;
    float weight; // share in the summed noise
};

// Broad clouds, mid mottling and fine texture.
constexpr std::array<Octave, 3> kOctaves { { { 130, 11, 5.5f }, { 45, 23, 3.5f }, { 14, 37, 1.6f } } };

constexpr int kPixelSeed = 690614;
constexpr int kSpeckSeed = 31337;
constexpr int kImagePixelsPerSpeck = 900;

// The two themes differ only in these weights; a weight of 1 multiplies exactly, so one formula serves both.
struct Tone
{
    float grain, vignette, glow, base, blueOffset;
};

constexpr Tone kDarkTone { 9.0f, 1.0f, 1.0f, 15.0f, 1.2f };
constexpr Tone kLightTone { 6.0f, 1.2f, 1.1f, 206.0f, -4.0f };

inline juce::uint8 toChannel (float v)
{
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v));
}

// One axis of the glow and vignette terms, per coordinate.
struct RadialAxis
{
    std::vector<float> glowSquared;     // (p - glow centre)^2
    std::vector<float> vignetteSquared; // (p / size - 0.5)^2
};

RadialAxis radialAxis (int count, float size, float glowCentre)
{
    RadialAxis axis;
    axis.glowSquared.resize ((size_t) count);
    axis.vignetteSquared.resize ((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        const float p = (float) i;
        const float d = p - glowCentre;
        const float v = p / size - 0.5f;
        axis.glowSquared[(size_t) i] = d * d;
        axis.vignetteSquared[(size_t) i] = v * v;
    }

    return axis;
}

void fillPixels (juce::Image& image, int viewWidth, int viewHeight, const Tone& tone)
{
    const int w = image.getWidth();
    const int h = image.getHeight();
    const float iw = (float) w;
    const float ih = (float) h;

    struct Layer
    {
        ValueNoiseGrid grid;
        std::vector<NoiseAxisStep> columns, rows;
        NoiseRowPair pair;
        float weight;
    };

    std::vector<Layer> layers;
    layers.reserve (kOctaves.size());

    for (const auto& o : kOctaves)
    {
        const int columns = viewWidth / o.viewCell + 2;
        const int rows = viewHeight / o.viewCell + 2;
        const float cellPixels = (float) (2 * o.viewCell);
        layers.push_back ({ ValueNoiseGrid (columns, rows, o.seed), noiseAxisSteps (w, cellPixels, columns - 1),
                            noiseAxisSteps (h, cellPixels, rows - 1), {}, o.weight });
    }

    const auto across = radialAxis (w, iw, 0.18f * iw);
    const auto down = radialAxis (h, ih, 0.05f * ih);
    const float glowReach = 0.95f * iw;

    std::vector<float> rest ((size_t) w), warm ((size_t) w);
    juce::Random random (kPixelSeed);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
    {
        float rowWeight[kOctaves.size()];

        for (size_t k = 0; k < layers.size(); ++k)
        {
            auto& layer = layers[k];
            const auto& step = layer.rows[(size_t) y];
            if (layer.pair.upperRow != step.near)
                layer.pair.compute (layer.grid, step, layer.columns);
            rowWeight[k] = step.weight;
        }

        const float dy2 = down.glowSquared[(size_t) y];
        const float vy2 = down.vignetteSquared[(size_t) y];
        const auto& a = layers[0].pair;
        const auto& b = layers[1].pair;
        const auto& c = layers[2].pair;

        // Everything but the random grain, for the whole row.
        for (size_t x = 0; x < (size_t) w; ++x)
        {
            const float d = std::sqrt (across.glowSquared[x] + dy2) / glowReach;
            const float glow15 = 15.0f * std::exp (-2.2f * (d * d));
            const float noise = (layers[0].weight * (a.top[x] + a.span[x] * rowWeight[0])
                                 + layers[1].weight * (b.top[x] + b.span[x] * rowWeight[1]))
                                + layers[2].weight * (c.top[x] + c.span[x] * rowWeight[2]);
            const float vignette = -14.0f * std::max (0.0f, 2.0f * (across.vignetteSquared[x] + vy2) - 0.1f);
            rest[x] = (tone.vignette * vignette + (tone.glow * glow15 + tone.base)) + noise;
            warm[x] = 0.11f * glow15;
        }

        auto* line = data.getLinePointer (y);

        for (size_t x = 0; x < (size_t) w; ++x)
        {
            // Three draws in a fixed order: the operands of one sum would be evaluated in any order.
            const float g1 = random.nextFloat();
            const float g2 = random.nextFloat();
            const float g3 = random.nextFloat();
            const float grain = g1 + g2 + g3 - 1.5f;
            const float e = tone.grain * grain + rest[x];
            const float wm = warm[x];
            auto* p = reinterpret_cast<juce::PixelARGB*> (line + (int) x * data.pixelStride);
            p->setARGB (255, toChannel (e + wm), toChannel (e + 0.25f * wm), toChannel ((tone.blueOffset + e) - 0.8f * wm));
        }
    }
}

// Dust: small soft dots, mostly dark, a few light.
void addSpecks (juce::Image& image)
{
    const float iw = (float) image.getWidth();
    const float ih = (float) image.getHeight();
    const auto count = ((juce::int64) image.getWidth() * image.getHeight()) / kImagePixelsPerSpeck;

    juce::Graphics g (image);
    juce::Random random (kSpeckSeed);

    for (juce::int64 i = 0; i < count; ++i)
    {
        const float a = random.nextFloat();
        const float b = random.nextFloat();
        const float size = b * (2.2f * a) + 0.8f;
        const bool white = random.nextFloat() < 0.3f;
        const float t = random.nextFloat();
        g.setColour (white ? juce::Colours::white.withAlpha (0.03f + 0.04f * t)
                           : juce::Colours::black.withAlpha (0.1f + 0.18f * t));
        const float x = iw * random.nextFloat();
        const float y = ih * random.nextFloat();
        const float height = size * (0.6f + 0.4f * random.nextFloat());
        g.fillEllipse (x, y, size, height);
    }
}
} // namespace

juce::Image renderBackdrop (int viewWidth, int viewHeight, bool light)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, 2 * viewWidth, 2 * viewHeight, false);
    fillPixels (image, viewWidth, viewHeight, light ? kLightTone : kDarkTone);
    addSpecks (image);
    return image;
}
} // namespace artwork
