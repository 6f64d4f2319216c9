#include "plugin/Parameters.h"

namespace gravelo::params
{
const Spec* find (const juce::String& paramId) noexcept
{
    for (const auto& spec : kSpecs)
        if (paramId == spec.id)
            return &spec;
    return nullptr;
}

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const Spec& spec)
{
    const juce::ParameterID pid { spec.id, kVersionHint };

    if (spec.kind == Kind::toggle)
        return std::make_unique<juce::AudioParameterBool> (pid, spec.name, spec.defaultValue > 0.5f);

    const bool isTrim = spec.kind == Kind::trim;
    auto text = [isTrim] (float value, int) {
        auto s = juce::String (value, 1);
        return isTrim ? s + " dB" : s;
    };

    return std::make_unique<juce::AudioParameterFloat> (
        pid,
        spec.name,
        juce::NormalisableRange<float> (spec.minValue, spec.maxValue, spec.step, 1.0f),
        spec.defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (isTrim ? "dB" : "").withStringFromValueFunction (text));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& spec : kSpecs)
        layout.add (makeParameter (spec));
    return layout;
}
} // namespace gravelo::params
