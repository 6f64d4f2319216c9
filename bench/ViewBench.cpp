// What the pedal costs on screen: one 33 ms display tick (the timer's work plus painting the
// regions it invalidates), a whole repaint of the view, and opening the editor up to its first
// complete paint. JUCE draws in software on Linux, so this is CPU the player pays for hours.
#include "gui/editor/VextromBassEditor.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Collects the areas the view asks to repaint (JUCE tells a component's cached image first).
struct Invalidated : public juce::CachedComponentImage
{
    juce::RectangleList<int> areas;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add ({ 0, 0, 690, 596 });
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}
};

// A processor with its view, playing a plucked note so the meters and the tuner have work.
struct Pedal
{
    juce::ScopedJuceInitialiser_GUI juce;
    VextromBassProcessor processor;
    std::unique_ptr<VextromBassView> view;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    juce::MidiBuffer midi;
    long long frame = 0;

    explicit Pedal (bool tuner)
    {
        processor.setPlayConfigDetails (1, 2, kRate, kBlock);
        processor.prepareToPlay (kRate, kBlock);
        processor.tunerOn = tuner;
        view = std::make_unique<VextromBassView> (processor);
        view->setVisible (true);
    }

    // One tick's worth of audio (33 ms), as the audio thread would have played it.
    void play()
    {
        for (int n = 0; n < (int) (kRate * 0.033) / kBlock + 1; ++n)
        {
            auto* out = buffer.getWritePointer (0);
            for (int i = 0; i < kBlock; ++i, ++frame)
            {
                const double t = std::fmod ((double) frame / kRate, 1.0);
                out[i] = (float) (0.2 * std::exp (-2.0 * t) * std::sin (2.0 * juce::MathConstants<double>::pi * 41.2 * t));
            }
            buffer.clear (1, 0, kBlock);
            processor.processBlock (buffer, midi);
        }
    }
};

juce::Image canvas (float scale)
{
    return juce::Image (juce::Image::ARGB, juce::roundToInt (690 * scale), juce::roundToInt (596 * scale), true);
}

void paintAreas (VextromBassView& view, juce::Image& image, float scale, const juce::RectangleList<int>& areas)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (areas);
    view.paintEntireComponent (g, true);
}

// Arguments: scale, tuner on (1) or off (0).
void BM_DisplayTick (benchmark::State& state)
{
    const float scale = (float) state.range (0);
    Pedal pedal (state.range (1) != 0);
    auto image = canvas (scale);
    paintAreas (*pedal.view, image, scale, juce::RectangleList<int> ({ 0, 0, 690, 596 })); // caches warm
    auto* invalidated = new Invalidated();
    pedal.view->setCachedComponentImage (invalidated);
    double pixels = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        pedal.play();
        invalidated->areas.clear();
        state.ResumeTiming();

        pedal.view->timerCallback();
        if (! invalidated->areas.isEmpty())
            paintAreas (*pedal.view, image, scale, invalidated->areas);
        pixels += (double) invalidated->areas.getBounds().getWidth() * invalidated->areas.getBounds().getHeight();
    }

    pedal.view->setCachedComponentImage (nullptr);
    state.counters["area"] = benchmark::Counter (pixels, benchmark::Counter::kAvgIterations);
}

// The whole view repainted with its cached layers warm (arguments: scale), or rebuilt.
void BM_ViewPaint (benchmark::State& state)
{
    const float scale = (float) state.range (0);
    const bool cold = state.range (1) != 0;
    Pedal pedal (false);
    auto image = canvas (scale);
    const juce::RectangleList<int> all ({ 0, 0, 690, 596 });
    paintAreas (*pedal.view, image, scale, all);

    for (auto _ : state)
    {
        if (cold)
        {
            pedal.view->underlayImage = {};
            pedal.view->overlayImage = {};
        }
        paintAreas (*pedal.view, image, scale, all);
    }
}

// Opening the pedal: the editor (view, layout, artwork at render scale 2) and its first paint.
void BM_OpenEditor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VextromBassProcessor processor;
    auto image = canvas (1.0f);

    for (auto _ : state)
    {
        VextromBassEditor editor (processor);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }
}
} // namespace

BENCHMARK (BM_DisplayTick)->ArgNames ({ "scale", "tuner" })->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 1, 1 })->Args ({ 2, 1 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ViewPaint)->ArgNames ({ "scale", "cold" })->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 1, 1 })->Args ({ 2, 1 })->Unit (benchmark::kMillisecond);
BENCHMARK (BM_OpenEditor)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
