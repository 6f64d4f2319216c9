#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>

// The audio settings card laid over the pedal: the standalone application's device set-up in
// the stock selector and, when the processor could feed its output back into its input, the
// wrapper's input-mute switch. Labels nested inside it (those of the stock device selector)
// are set in Jost by the look-and-feel.
class AudioPanel : public juce::Component
{
public:
    static constexpr int kCardWidth = 540;
    static constexpr int kCardHeight = 520;
    static constexpr int kItemHeight = 24;

    // muteInput: the wrapper's "mute input" value, or null for no switch. It must outlive the panel.
    AudioPanel (juce::AudioDeviceManager&, int maxInputChannels, int maxOutputChannels, juce::Value* muteInput);
    ~AudioPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onClose;

    juce::Label titleLabel;
    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::ToggleButton muteInputToggle { "Mute audio input (avoids feedback through speakers)" };
    juce::TextButton closeButton { "Close" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPanel)
};
