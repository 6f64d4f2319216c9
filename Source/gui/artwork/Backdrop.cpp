#include "gui/artwork/Backdrop.h"

#include "gui/artwork/BackdropRow.h"
#include "gui/artwork/SeededRandom.h"
#include "gui/artwork/ShapeFill.h"
#include "gui/artwork/ValueNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every pixel is a fixed single-precision formula of its position and one random stream, so the
// image is reproducible bit for bit. The speed-ups below hoist terms that depend on one axis
// and split each row into passes that vectorise; every value is still computed with the same
// operations in the same order as the formula written out per pixel.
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
constexpr std::array<Octave, BackdropRow::kOctaves> kOctaves { { { 130, 11, 5.5f }, { 45, 23, 3.5f }, { 14, 37, 1.6f } } };

constexpr int kPixelSeed = 690614;
constexpr int kSpeckSeed = 31337;
constexpr int kImagePixelsPerSpeck = 900;

// The two themes differ only in these weights; a weight of 1 multiplies exactly, so one formula serves both.
constexpr BackdropTone kDarkTone { 9.0f, 1.0f, 1.0f, 15.0f, 1.2f };
constexpr BackdropTone kLightTone { 6.0f, 1.2f, 1.1f, 206.0f, -4.0f };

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

// -2.2 d^2 for one row, with d the distance from the glow's centre over its reach.
void glowExponents (const float* across2, float down2, float reach, int count, float* out) noexcept
{
    int x = 0;
#if defined(__SSE2__)
    // The same operations four at a time: IEEE square root and division give identical results.
    const __m128 vDown2 = _mm_set1_ps (down2), vReach = _mm_set1_ps (reach), k = _mm_set1_ps (-2.2f);
    for (; x + 4 <= count; x += 4)
    {
        const __m128 d = _mm_div_ps (_mm_sqrt_ps (_mm_add_ps (_mm_loadu_ps (across2 + x), vDown2)), vReach);
        _mm_storeu_ps (out + x, _mm_mul_ps (k, _mm_mul_ps (d, d)));
    }
#endif
    for (; x < count; ++x)
    {
        const float d = std::sqrt (across2[x] + down2) / reach;
        out[x] = -2.2f * (d * d);
    }
}

struct NoiseLayer
{
    ValueNoiseGrid grid;
    std::vector<NoiseAxisStep> columns, rows;
    NoiseRowPair pair;
};

// What every band reads: the two axes of the glow and vignette.
struct RadialAxes
{
    RadialAxis across, down;
};

// Rows first .. last - 1. Each band keeps its own noise rows and buffers, and starts the pixel
// stream where the rows above it leave it, so the bands together make exactly the pixels one
// pass over all rows makes.
void fillRows (const juce::Image::BitmapData& data, int viewWidth, int viewHeight, const BackdropTone& tone,
               const RadialAxes& axes, int first, int last)
{
    const int w = data.width;
    const int h = data.height;
    const float iw = (float) w;

    std::vector<NoiseLayer> layers;
    layers.reserve (kOctaves.size());

    for (const auto& o : kOctaves)
    {
        const int columns = viewWidth / o.viewCell + 2;
        const int rows = viewHeight / o.viewCell + 2;
        const float cellPixels = (float) (2 * o.viewCell);
        layers.push_back ({ ValueNoiseGrid (columns, rows, o.seed), noiseAxisSteps (w, cellPixels, columns - 1), noiseAxisSteps (h, cellPixels, rows - 1), {} });
    }

    const float glowReach = 0.95f * iw;

    std::vector<float> glow ((size_t) w), grain ((size_t) w), draws ((size_t) (3 * w));
    SeededRandom random (kPixelSeed);
    random.skip ((juce::uint64) first * (juce::uint64) (3 * w));

    BackdropRow row {};
    row.vignetteAcross = axes.across.vignetteSquared.data();
    row.glow = glow.data();
    row.grain = grain.data();
    row.tone = tone;

    for (int y = first; y < last; ++y)
    {
        for (size_t k = 0; k < layers.size(); ++k)
        {
            auto& layer = layers[k];
            const auto& step = layer.rows[(size_t) y];
            if (layer.pair.upperRow != step.near)
                layer.pair.compute (layer.grid, step, layer.columns);
            row.noiseTop[k] = layer.pair.top.data();
            row.noiseSpan[k] = layer.pair.span.data();
            row.noiseWeight[k] = kOctaves[k].weight;
            row.noiseRowWeight[k] = step.weight;
        }

        row.vignetteDown = axes.down.vignetteSquared[(size_t) y];

        glowExponents (axes.across.glowSquared.data(), axes.down.glowSquared[(size_t) y], glowReach, w, glow.data());
        for (auto& g : glow)
            g = 15.0f * std::exp (g);

        // Three draws per pixel, in pixel order.
        random.fill (draws.data(), 3 * w);
        for (size_t x = 0; x < (size_t) w; ++x)
            grain[x] = draws[3 * x] + draws[3 * x + 1] + draws[3 * x + 2] - 1.5f;

        shadeBackdropRow (row, w, data.getLinePointer (y));
    }
}

void fillPixels (juce::Image& image, int viewWidth, int viewHeight, const BackdropTone& tone, int bands)
{
    const int w = image.getWidth();
    const int h = image.getHeight();
    const RadialAxes axes { radialAxis (w, (float) w, 0.18f * (float) w), radialAxis (h, (float) h, 0.05f * (float) h) };
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    jassert (data.pixelStride == 4);

    // Whole bands of rows; a band of a few rows is not worth a thread.
    constexpr int kMinRowsPerBand = 64;
    bands = std::clamp (std::min (bands, h / kMinRowsPerBand), 1, 16);

    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back ([&, band] { fillRows (data, viewWidth, viewHeight, tone, axes, band * h / bands, (band + 1) * h / bands); });
    fillRows (data, viewWidth, viewHeight, tone, axes, 0, h / bands);
    for (auto& t : helpers)
        t.join();
}

// Dust: small soft dots, mostly dark, a few light. Through ShapeFill, which gives the pixels
// juce::Graphics gives without walking every row of the image for each dot.
void addSpecks (juce::Image& image)
{
    const float iw = (float) image.getWidth();
    const float ih = (float) image.getHeight();
    const auto count = ((juce::int64) image.getWidth() * image.getHeight()) / kImagePixelsPerSpeck;

    ShapeFill fill (image, {});
    juce::Random random (kSpeckSeed);

    for (juce::int64 i = 0; i < count; ++i)
    {
        const float a = random.nextFloat();
        const float b = random.nextFloat();
        const float size = b * (2.2f * a) + 0.8f;
        const bool white = random.nextFloat() < 0.3f;
        const float t = random.nextFloat();
        const auto colour = white ? juce::Colours::white.withAlpha (0.03f + 0.04f * t)
                                  : juce::Colours::black.withAlpha (0.1f + 0.18f * t);
        const float x = iw * random.nextFloat();
        const float y = ih * random.nextFloat();
        const float height = size * (0.6f + 0.4f * random.nextFloat());
        fill.fillEllipse (x, y, size, height, colour);
    }
}
} // namespace

juce::Image renderBackdrop (int viewWidth, int viewHeight, bool light, int bands)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, 2 * viewWidth, 2 * viewHeight, false);
    fillPixels (image, viewWidth, viewHeight, light ? kLightTone : kDarkTone, bands);
    addSpecks (image);
    return image;
}
} // namespace artwork
