#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A thin vertical meter: signal level rising from the bottom with a held peak, or the
// compressor's gain reduction hanging from the top.
class LevelMeter : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit LevelMeter (bool isGainReduction);
    ~LevelMeter() override;

    // A linear amplitude for a level meter, decibels of reduction (positive) for a GR meter.
    void setLevel (float value);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Where value sits on the meter's eight-segment scale, 0 to 1.
    static float positionFor (float value, bool isGainReduction);

    const bool gainReduction;
    float level = 0.0f;
    float peak = 0.0f;
    int holdCount = 0;

private:
    // The bar's length and the peak marker's height as painted (0 / -1 when not drawn).
    struct Shape
    {
        float bar = 0.0f, peak = -1.0f;
    };
    Shape paintedShape() const;
    Shape lastPainted;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};
