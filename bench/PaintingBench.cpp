// Cost of the view's procedural painting: the backdrop and grain images (made on a size or
// theme change, and once) and one tuner read-out (repainted every display tick while shown).
#include "gui/artwork/Backdrop.h"
#include "gui/artwork/FilmGrain.h"
#include "gui/artwork/TunerFace.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_Backdrop (benchmark::State& state)
{
    const int w = (int) state.range (0), h = (int) state.range (1);
    for (auto _ : state)
        benchmark::DoNotOptimize (artwork::renderBackdrop (w, h, false));
    state.counters["pixels"] = (double) (4 * w * h);
}

void BM_GrainTile (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (artwork::renderGrainTile());
}

// A held note (lit bars, arrow, octave, read-out) on the pedal area at the design size.
void BM_TunerFace (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const float scale = (float) state.range (0);
    const juce::Rectangle<int> area { 75, 88, 540, 580 };
    juce::Image image (juce::Image::ARGB, juce::roundToInt (690 * scale), juce::roundToInt (596 * scale), true);
    const artwork::TunerFaceState reading { true, "E", 1, 41.05f, -6.4f };

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        artwork::paintTunerFace (g, area, reading);
    }
}
} // namespace

BENCHMARK (BM_Backdrop)->Args ({ 690, 596 })->Args ({ 1380, 1192 })->Unit (benchmark::kMillisecond);
BENCHMARK (BM_GrainTile)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_TunerFace)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
