/*
 * Turns the kParams table into the processor's parameters: a toggle becomes a bool parameter, any
 * other kind a linear float parameter shown with one decimal, with " dB" added for trims. find
 * searches the same table by id and returns null when nothing matches.
 */
#include "plugin/Parameters.h"

namespace gravelo::params
{
const ParamInfo* find (const juce::String& paramId) noexcept
{
    for (const auto& info : kParams)
        if (paramId == info.id)
            return &info;
    return nullptr;
}

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParamInfo& info)
{
    const juce::ParameterID pid { info.id, kVersionHint };

    if (info.kind == Kind::toggle)
        return std::make_unique<juce::AudioParameterBool> (pid, info.name, info.defaultValue > 0.5f);

    const bool isTrim = info.kind == Kind::trim;
    auto text = [isTrim] (float value, int) {
        auto s = juce::String (value, 1);
        return isTrim ? s + " dB" : s;
    };

    return std::make_unique<juce::AudioParameterFloat> (
        pid,
        info.name,
        juce::NormalisableRange<float> (info.minValue, info.maxValue, info.step, 1.0f),
        info.defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (isTrim ? "dB" : "").withStringFromValueFunction (text));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& info : kParams)
        layout.add (makeParameter (info));
    return layout;
}
} // namespace gravelo::params
