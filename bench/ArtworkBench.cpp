// The pedal artwork is rendered on the message thread when the pedal opens and after each
// resize, so its wall time is what the user waits. Argument: the render scale times ten.
#include "gui/artwork/PedalArtwork.h"

#include <benchmark/benchmark.h>

namespace
{
const juce::Rectangle<int> kPedalImageArea { 75, 160, 540, 514 };
const juce::Rectangle<int> kViewBounds { 0, 0, 690, 596 };

void BM_RenderPedalArt (benchmark::State& state)
{
    const float scale = (float) state.range (0) / 10.0f;

    for (auto _ : state)
    {
        auto art = artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale);
        benchmark::DoNotOptimize (art.pedalImage.getPixelData());
    }
}
} // namespace

BENCHMARK (BM_RenderPedalArt)->Arg (20)->Arg (25)->Arg (30)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
