/*
 * Turns MIDI messages into Actions. Program changes, offset by the last bank select, name a preset
 * number. Controller messages either complete a pending learn or are looked up among the mappings
 * from target to CC number. The channel filter, current bank, pending learn target and mappings
 * persist across calls. Learning and restoring keep each CC on at most one target, and the map
 * round-trips through XML.
 */
#include "processor/MidiMap.h"

#include "processor/Parameters.h"

namespace gravelo::control
{
namespace
{
// CC 0 always selects the bank, so it is never mapped; restoreFrom refuses cc ≤ 0.
constexpr int kBankSelect = 0;
constexpr int kPresetsPerBank = 128;
constexpr int kPressed = 64; // a value of 64 or more is a switch's on, a pedal's press

Action actionOf (Action::Kind kind, const juce::String& target = {})
{
    Action a;
    a.kind = kind;
    a.target = target;
    return a;
}
} // namespace

std::optional<TargetKind> kindOf (const juce::String& target)
{
    if (target == target::tuner || target == target::mute)
        return TargetKind::toggle;
    if (target == target::previous || target == target::next)
        return TargetKind::step;
    if (const auto* info = params::find (target))
        return info->kind == params::Kind::toggle ? TargetKind::toggle : TargetKind::knob;
    return std::nullopt;
}

juce::StringArray allTargets()
{
    juce::StringArray targets;
    for (const auto& info : params::kParams)
        targets.add (info.id);
    targets.addArray ({ target::tuner, target::mute, target::previous, target::next });
    return targets;
}

const MidiMap::Mapping* MidiMap::mappingOf (const juce::String& target) const
{
    const auto it = mappings.find (target);
    return it == mappings.end() ? nullptr : &it->second;
}

void MidiMap::setToggles (const juce::String& target, bool toggles)
{
    const auto it = mappings.find (target);
    if (it != mappings.end() && kindOf (target) == TargetKind::toggle)
        it->second.toggles = toggles;
}

Action MidiMap::handle (const juce::MidiMessage& message)
{
    // A listen channel of 0 accepts every channel.
    if (listenChannel != 0 && message.getChannel() != listenChannel)
        return {};

    if (message.isProgramChange())
    {
        auto a = actionOf (Action::Kind::loadPreset);
        // Example: after bank select value 1, program change 5 gives preset number 128 × 1 + 5 =
        // 133.
        a.presetNumber = kPresetsPerBank * bank + message.getProgramChangeNumber();
        return a;
    }

    if (! message.isController())
        return {};

    const int cc = message.getControllerNumber();
    const int value = message.getControllerValue();
    if (cc == kBankSelect)
    {
        bank = value;
        return {};
    }

    if (learning.isNotEmpty())
    {
        // Every other target on this CC is erased, so the CC drives only the target being learnt.
        // The learnt mapping starts with toggles off.
        for (auto it = mappings.begin(); it != mappings.end();)
            it = it->second.cc == cc ? mappings.erase (it) : std::next (it);
        mappings[learning] = { cc, false };
        auto a = actionOf (Action::Kind::learnt, learning);
        a.cc = cc;
        learning.clear();
        return a; // the caller hands the message in again to play it through the new mapping
    }

    // The first mapping with this CC decides the action.
    for (const auto& [target, mapping] : mappings)
    {
        if (mapping.cc != cc)
            continue;
        switch (*kindOf (target))
        {
            case TargetKind::knob:
            {
                auto a = actionOf (Action::Kind::setKnob, target);
                // 0..127 maps to 0..1: 127 gives 1.0 and 64 gives about 0.504.
                a.value = (float) value / 127.0f;
                return a;
            }
            case TargetKind::toggle:
            {
                // In toggle mode only a press (64 or more) flips the switch, and a release does
                // nothing; otherwise the value sets the switch on or off.
                if (mapping.toggles)
                    return value >= kPressed ? actionOf (Action::Kind::toggleSwitch, target) : Action {};
                auto a = actionOf (Action::Kind::setSwitch, target);
                a.on = value >= kPressed;
                return a;
            }
            case TargetKind::step:
            {
                // Stepping fires only on a press: next steps +1, previous -1.
                if (value < kPressed)
                    return {};
                auto a = actionOf (Action::Kind::step, target);
                a.delta = target == target::next ? 1 : -1;
                return a;
            }
        }
    }
    return {};
}

std::unique_ptr<juce::XmlElement> MidiMap::toXml() const
{
    auto xml = std::make_unique<juce::XmlElement> (kXmlTag);
    xml->setAttribute ("channel", listenChannel);
    for (const auto& [target, mapping] : mappings)
    {
        auto* map = xml->createNewChildElement ("MAP");
        map->setAttribute ("target", target);
        map->setAttribute ("cc", mapping.cc);
        // toggles is written only when it is set; restoreFrom reads a missing attribute as false.
        if (mapping.toggles)
            map->setAttribute ("toggles", 1);
    }
    return xml;
}

void MidiMap::restoreFrom (const juce::XmlElement* xml)
{
    // Everything is reset first, so a null element leaves an empty map listening on every channel.
    mappings.clear();
    listenChannel = 0;
    learning.clear();
    if (xml == nullptr)
        return;

    setChannel (xml->getIntAttribute ("channel", 0));
    for (const auto* map : xml->getChildWithTagNameIterator ("MAP"))
    {
        const auto target = map->getStringAttribute ("target");
        const int cc = map->getIntAttribute ("cc", -1);
        // Unknown targets and CCs outside 1..127 are skipped.
        if (! kindOf (target).has_value() || cc <= kBankSelect || cc > 127)
            continue;
        // When two MAP entries share a CC, the first one kept wins and later ones are dropped.
        bool taken = false;
        for (const auto& [other, mapping] : mappings)
            taken = taken || mapping.cc == cc;
        if (! taken)
            mappings[target] = { cc, kindOf (target) == TargetKind::toggle && map->getBoolAttribute ("toggles") };
    }
}
} // namespace gravelo::control
