#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The noise gate's sign: a small lamp and "GATE" that light while the gate closes, brighter the
// further it holds the signal down. Hidden while the gate is open or off, so it leaves the
// pedal's look as it was. Clicks pass through to what lies under it.
class GateLamp : public juce::Component
{
public:
    static constexpr float kFullDb = 30.0f; // the lamp is full at this much reduction
    static constexpr int kLevels = 16;      // steps of brightness: it repaints only on a visible change

    GateLamp();
    ~GateLamp() override;

    // The gate's reduction in dB (0 open, more as it closes).
    void setReduction (float db);
    float level() const noexcept { return lit; }

    void paint (juce::Graphics&) override;

private:
    float lit = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateLamp)
};
