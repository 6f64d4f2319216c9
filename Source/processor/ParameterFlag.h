#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// An on/off parameter read and set like an atomic flag: the audio thread loads its raw value,
// the message thread sets it as a host would be told of it. Attached once, after the parameter
// tree exists.
class ParameterFlag
{
public:
    void attach (juce::RangedAudioParameter& parameter, std::atomic<float>& rawValue) noexcept
    {
        param = &parameter;
        raw = &rawValue;
    }

    bool load() const noexcept { return raw->load() > 0.5f; }
    operator bool() const noexcept { return load(); }

    void store (bool on)
    {
        if (on != load())
            param->setValueNotifyingHost (on ? 1.0f : 0.0f);
    }
    ParameterFlag& operator= (bool on)
    {
        store (on);
        return *this;
    }

    juce::RangedAudioParameter* parameter() const noexcept { return param; }

private:
    juce::RangedAudioParameter* param = nullptr;
    std::atomic<float>* raw = nullptr;
};
