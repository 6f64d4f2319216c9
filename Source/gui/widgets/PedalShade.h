#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shade over the pedal while it is bypassed: the enclosure, its knobs and their ink dim
// together, as a pedal whose light has gone out. Laid over the pedal's controls and under the
// cards and dialogs; hidden while the pedal is on, so the active pedal looks as it always has.
// Clicks pass through to the knobs under it.
class PedalShade : public juce::Component
{
public:
    PedalShade();
    ~PedalShade() override;

    // The pedal's outline in the shade's parent's coordinates (it may reach past the parent).
    void setPedal (juce::Rectangle<int> pedalArea, float cornerRadius);

    void paint (juce::Graphics&) override;

private:
    juce::Rectangle<float> pedal; // in the shade's own coordinates
    float corner = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalShade)
};
