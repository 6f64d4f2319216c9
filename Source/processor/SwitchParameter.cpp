#include "processor/SwitchParameter.h"

SwitchParameter::SwitchParameter (const juce::ParameterID& parameterId, const juce::String& parameterName, bool defaultValue)
    : RangedAudioParameter (parameterId, parameterName), value (defaultValue ? 1.0f : 0.0f), defaultOn (defaultValue)
{
}

SwitchParameter::~SwitchParameter()
{
    cancelPendingUpdate();
}

void SwitchParameter::setValue (float newValue)
{
    const float rounded = newValue >= 0.5f ? 1.0f : 0.0f;
    value.store (rounded);
    // Only an in-between value (a host's, never this program's own) needs the correction sent
    // back; the update is posted once however often it is asked for.
    if (rounded != newValue)
        triggerAsyncUpdate();
}

void SwitchParameter::handleAsyncUpdate()
{
    sendValueChangedMessageToListeners (value.load());
}

float SwitchParameter::getValueForText (const juce::String& text) const
{
    const auto lower = text.trim().toLowerCase();
    for (const auto* on : { "on", "yes", "true" })
        if (lower == on)
            return 1.0f;
    for (const auto* off : { "off", "no", "false" })
        if (lower == off)
            return 0.0f;
    return text.getIntValue() != 0 ? 1.0f : 0.0f;
}

juce::String SwitchParameter::getText (float normalisedValue, int) const
{
    return normalisedValue >= 0.5f ? "On" : "Off";
}
