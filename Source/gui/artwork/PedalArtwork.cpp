// The order of the rendering: paint and wear, ink texture, bevel, outline and screws, the
// maker's mark, then the bloom of the finished images. The paint, the ink and the mark are
// separate images with their own generators, so only the main generator's order matters
// between them: enclosure wear first, then one draw per screw.
#include "gui/artwork/PedalArtwork.h"

#include "gui/artwork/Bevel.h"
#include "gui/artwork/Bloom.h"
#include "gui/artwork/EnclosurePaint.h"
#include "gui/artwork/MakersMark.h"
#include "gui/artwork/Screws.h"
#include "gui/artwork/SharedPixels.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace artwork
{
namespace
{
constexpr juce::int64 kMainSeed = 20251109;
} // namespace

PedalArt renderPedalArt (juce::Rectangle<int> pedalImageArea, juce::Rectangle<int> viewBounds, float scale, int bands)
{
    PedalArt art;
    art.surroundArea = bloomArea (pedalImageArea, viewBounds);

    const float W = (float) pedalImageArea.getWidth(), H = (float) pedalImageArea.getHeight();
    const int width = juce::roundToInt (W * scale), height = juce::roundToInt (H * scale);

    // Nothing sensible to draw for an empty pedal or a scale that leaves no pixels.
    if (! std::isfinite (scale) || width <= 0 || height <= 0)
    {
        art.surroundArea = {};
        return art;
    }

    art.pedalImage = juce::Image (juce::Image::ARGB, width, height, true);
    art.inkTexture = juce::Image (juce::Image::ARGB, width, height, true);

    // The paint and the ink, most of the work, in bands of rows: each band makes every draw
    // (so each generator moves on as for the whole) but fills only its own rows. Each thread
    // takes the next band left, so any number of bands shares out over the cores, and draws
    // through images of its own over the same pixels.
    constexpr int kMinRowsPerBand = 64;
    bands = std::clamp (std::min (bands, height / kMinRowsPerBand), 1, 16);
    const int threads = std::clamp ((int) std::thread::hardware_concurrency(), 1, bands);
    std::vector<juce::Random> generators ((size_t) bands, juce::Random (kMainSeed));
    std::atomic<int> nextBand { 0 };
    const auto paintBands = [&] (juce::Image paint, juce::Image ink) {
        for (int band; (band = nextBand++) < bands;)
        {
            const int top = band * height / bands, bottom = (band + 1) * height / bands;
            const juce::Rectangle<int> rows (0, top, width, bottom - top);
            paintEnclosure (paint, ink, W, H, scale, generators[(size_t) band], rows);
            finishInkTexture (ink, W, H, scale, rows);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back (paintBands, imageOverPixelsOf (art.pedalImage), imageOverPixelsOf (art.inkTexture));
    paintBands (art.pedalImage, art.inkTexture);
    for (auto& t : helpers)
        t.join();

    // Every band's generator has moved on alike: the main one goes on from there.
    auto main = generators.front();
    applyBevel (art.pedalImage, W, H, scale);
    {
        juce::Graphics g (art.pedalImage);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintOutlineAndScrews (g, W, H, main);
    }

    art.logoImage = renderMakersMark (width, height, scale);
    art.surroundImage = renderBloom (art.surroundArea, pedalImageArea, art.pedalImage, art.logoImage);
    return art;
}
} // namespace artwork
