#pragma once

#include "gui/widgets/KnobSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A knob of the settings card: its title above, the dial, its value below, drawn as the top
// band's flat knobs are and coloured by the theme. Set once for the bass and the rig, not per song.
class CardKnob : public juce::Component
{
public:
    static constexpr int kTitleHeight = 16, kTitleGap = 2, kValueHeight = 18;
    static constexpr int kDragPixelsFullRange = 240; // as the pedal's knobs

    CardKnob (const juce::String& title, juce::Colour accent, const juce::String& description);
    ~CardKnob() override;

    // Ties the knob to a parameter: its range, value, text and default (Delete, Alt-click).
    void attachTo (juce::AudioProcessorValueTreeState&, const juce::String& parameterId);

    void resized() override;
    void applyColours();

    KnobSlider slider;
    juce::Label title;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardKnob)
};
