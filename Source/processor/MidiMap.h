#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <memory>

// Which MIDI Control Change moves which control of the pedal, and what a Program Change picks:
// the player's footswitches and controllers. Every knob and switch of the parameter table can be
// learnt, and so can the tuner, the tuner's mute and the "<" and ">" buttons. Kept in the state
// block (only when something is mapped or a channel chosen), so a standalone's saved settings
// and the renderer's --state carry it. Message thread.
namespace gravelo::control
{
// The controls that are not parameters.
namespace target
{
inline constexpr const char* tuner = "tuner";
inline constexpr const char* mute = "mute";
inline constexpr const char* previous = "previous";
inline constexpr const char* next = "next";
} // namespace target

enum class TargetKind
{
    knob,   // follows 0 to 127 across its range
    toggle, // a switch
    step    // "<" or ">": each value of 64 or more steps once
};

// The kind of a target name, or nothing for a name that is no control.
std::optional<TargetKind> kindOf (const juce::String& target);

// Every target in the order the pedal shows them: the table's knobs and switches, then tuner,
// mute, previous and next.
juce::StringArray allTargets();

// What one message asks of the pedal.
struct Action
{
    enum class Kind
    {
        none,
        setKnob,      // target to value (0..1 of its range)
        setSwitch,    // target on or off (on)
        toggleSwitch, // target flips
        step,         // delta -1 or +1 through the presets
        loadPreset,   // the preset at presetNumber in stepping order (0 = the first)
        learnt        // target now answers to cc
    };
    Kind kind = Kind::none;
    juce::String target;
    float value = 0.0f;
    bool on = false;
    int delta = 0;
    int presetNumber = 0;
    int cc = -1;
};

class MidiMap
{
public:
    struct Mapping
    {
        int cc = -1;
        bool toggles = false; // a switch that flips on each press instead of following the level
    };

    // 0 (the default): any channel; 1 to 16: that channel only.
    int channel() const noexcept { return listenChannel; }
    void setChannel (int newChannel) noexcept { listenChannel = juce::jlimit (0, 16, newChannel); }

    // The next Control Change maps to target (a CC mapped elsewhere moves to it).
    void learn (const juce::String& target) { learning = target; }
    void cancelLearning() { learning.clear(); }
    const juce::String& learningTarget() const noexcept { return learning; }

    void forget (const juce::String& target) { mappings.erase (target); }
    void forgetAll() { mappings.clear(); }
    const Mapping* mappingOf (const juce::String& target) const;
    // A switch's mapping toggles on each press, or follows the level.
    void setToggles (const juce::String& target, bool toggles);
    const std::map<juce::String, Mapping>& all() const noexcept { return mappings; }

    // What the message asks (and, while learning, the mapping it makes).
    Action handle (const juce::MidiMessage& message);

    // Nothing mapped, any channel: what a pedal that never saw MIDI has.
    bool isUnused() const noexcept { return mappings.empty() && listenChannel == 0; }

    // <MIDI channel=".."><MAP target=".." cc=".." toggles=".."/>...</MIDI>, and back: a reader
    // takes what it understands (known targets, CC 0..127) and leaves the rest.
    std::unique_ptr<juce::XmlElement> toXml() const;
    void restoreFrom (const juce::XmlElement* xml);

    static constexpr const char* kXmlTag = "MIDI";

private:
    int listenChannel = 0;
    juce::String learning;
    std::map<juce::String, Mapping> mappings;
    int bank = 0; // from the last Bank Select (CC 0)
};
} // namespace gravelo::control
