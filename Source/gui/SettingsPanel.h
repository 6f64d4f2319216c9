#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The settings card laid over the pedal; its buttons take the themed field colours.
class SettingsPanel : public juce::Component
{
public:
    SettingsPanel() = default;
    ~SettingsPanel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
