// What a full repaint of a panel's card costs (veil, drop shadow, rounded fill and outline) at
// the view's design size, for the editor's smallest, 1:1 and largest scales.
#include "gui/panels/PanelCard.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_PanelCardPaint (benchmark::State& state)
{
    const float scale = (float) state.range (0) / 10.0f;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (690 * scale), juce::roundToInt (596 * scale), true);
    const juce::Rectangle<int> panel (0, 0, 690, 596);
    const auto card = gravelo::ui::centredCard (690, 596, 540, 520);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        gravelo::ui::paintCard (g, panel, card);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
} // namespace

BENCHMARK (BM_PanelCardPaint)->Arg (7)->Arg (10)->Arg (20)->Unit (benchmark::kMicrosecond);
