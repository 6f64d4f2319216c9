#include "processor/Parameters.h"

#include "processor/SwitchParameter.h"

#include <memory>
#include <optional>

namespace gravelo::params
{
const ParamInfo* find (const juce::String& paramId) noexcept
{
    for (const auto& info : kParams)
        if (paramId == info.id)
            return &info;
    return nullptr;
}

juce::String allIds()
{
    juce::StringArray ids;
    for (const auto& info : kParams)
        ids.add (info.id);
    return ids.joinIntoString (" ");
}

namespace
{
// Typed text as a number: optional sign, digits with at most one decimal point or comma
// ("7,5" is 7.5), optionally followed by the unit "dB" or "%". Anything else is not a number.
std::optional<float> numberIn (const juce::String& typed)
{
    auto text = typed.trim().replaceCharacter (0x2212, '-'); // a typographic minus too
    if (text.endsWithIgnoreCase ("db"))
        text = text.dropLastCharacters (2).trimEnd();
    else if (text.endsWithChar ('%'))
        text = text.dropLastCharacters (1).trimEnd();
    text = text.replaceCharacter (',', '.');

    int digits = 0, points = 0;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (! (i == 0 && (c == '-' || c == '+')))
            return std::nullopt;
    }

    if (digits == 0 || points > 1)
        return std::nullopt;
    return text.getFloatValue();
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParamInfo& info)
{
    const juce::ParameterID pid { info.id, kVersionHint };

    if (info.kind == Kind::toggle)
        return std::make_unique<SwitchParameter> (pid, info.name, info.defaultValue > 0.5f);

    const auto kind = info.kind;
    const float lowest = info.minValue;
    auto text = [kind, lowest] (float value, int) {
        if (kind == Kind::percent)
            return juce::String (juce::roundToInt (value)) + " %";
        if (kind == Kind::threshold && value <= lowest)
            return juce::String ("Off");
        const auto s = juce::String (value, 1);
        return kind == Kind::knob ? s : s + " dB";
    };

    // Text that is no number leaves the value as it is, which only the parameter knows: the
    // function reaches it once it exists. (JUCE's own reading made "abc" a sudden 0.)
    auto self = std::make_shared<juce::AudioParameterFloat*> (nullptr);
    auto fromText = [self, fallback = info.defaultValue, kind, lowest] (const juce::String& typed) {
        if (kind == Kind::threshold && typed.trim().equalsIgnoreCase ("off"))
            return lowest;
        if (const auto number = numberIn (typed))
            return *number;
        return *self != nullptr ? (*self)->get() : fallback;
    };

    auto parameter = std::make_unique<juce::AudioParameterFloat> (
        pid,
        info.name,
        juce::NormalisableRange<float> (info.minValue, info.maxValue, info.step, 1.0f),
        info.defaultValue,
        juce::AudioParameterFloatAttributes()
            .withLabel (kind == Kind::knob ? "" : kind == Kind::percent ? "%"
                                                                        : "dB")
            .withStringFromValueFunction (text)
            .withValueFromStringFunction (fromText));
    *self = parameter.get();
    return parameter;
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
