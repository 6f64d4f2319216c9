#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The audio settings card laid over the pedal. Labels nested inside it (those of the stock
// device selector) are set in Jost by the look-and-feel.
class AudioPanel : public juce::Component
{
public:
    AudioPanel() = default;
    ~AudioPanel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPanel)
};
