// The pedal artwork is rendered on the message thread when the pedal opens and after each
// resize, so its wall time is what the user waits. Arguments: the render scale times ten, and
// the bands of rows it is drawn in (0: as the view renders it).
#include "gui/artwork/PedalArtwork.h"

#include <benchmark/benchmark.h>

namespace
{
const juce::Rectangle<int> kPedalImageArea { 75, 160, 540, 514 };
const juce::Rectangle<int> kViewBounds { 0, 0, 690, 596 };

void BM_RenderPedalArt (benchmark::State& state)
{
    const float scale = (float) state.range (0) / 10.0f;
    const int bands = (int) state.range (1);

    for (auto _ : state)
    {
        auto art = bands > 0 ? artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale, bands)
                             : artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale);
        benchmark::DoNotOptimize (art.pedalImage.getPixelData());
    }
}
} // namespace

BENCHMARK (BM_RenderPedalArt)->ArgNames ({ "scale", "bands" })->Args ({ 20, 0 })->Args ({ 25, 0 })->Args ({ 30, 0 })->Args ({ 20, 1 })->Args ({ 20, 2 })->Args ({ 20, 3 })->Args ({ 20, 6 })->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
