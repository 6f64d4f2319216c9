#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// An on/off parameter that only ever holds 0 or 1. JUCE's AudioParameterBool keeps whatever a
// host sends (0.32 stays 0.32 and is reported back), and a state restore skips a value that
// rounds to the one already held, so a switch could come back as something in between. This one
// rounds every value it is given, and when a host sent an in-between value it tells the host
// the rounded one afterwards, from the message thread (never inside the host's own call, where
// wrappers ignore a change). Otherwise it behaves as AudioParameterBool with default attributes:
// the same texts ("On"/"Off"), the same parsing, boolean and discrete with two steps.
class SwitchParameter : public juce::RangedAudioParameter, private juce::AsyncUpdater
{
public:
    SwitchParameter (const juce::ParameterID& parameterId, const juce::String& parameterName, bool defaultValue);
    ~SwitchParameter() override;

    bool get() const noexcept { return value.load() >= 0.5f; }

    float getValue() const override { return value.load(); }
    void setValue (float newValue) override;
    float getDefaultValue() const override { return defaultOn ? 1.0f : 0.0f; }
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    float getValueForText (const juce::String& text) const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

private:
    void handleAsyncUpdate() override;

    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f };
    std::atomic<float> value;
    const bool defaultOn;
};
