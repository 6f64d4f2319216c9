/*
 * Carries out what the processor's handleMidi decides a message asks for. Knob and switch
 * parameters are moved inside a host gesture, the tuner and mute flags are set directly, and
 * presets are loaded by their position in the stepping order. handle applies the action first and
 * then reports it to onAction. Preset loads go through presetLoadRunner when one is set.
 */
#include "processor/MidiControl.h"

#include "processor/PluginProcessor.h"
#include "processor/PresetTracking.h"

namespace gravelo::control
{
namespace
{
// Clamped to 0..1, and wrapped in begin and end gesture calls, so the host sees one complete
// change.
void moveParameter (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    parameter.endChangeGesture();
}
} // namespace

MidiControl::MidiControl (VextromBassProcessor& p) : processor (p) {}

Action MidiControl::handle (const juce::MidiMessage& message)
{
    // A learnt action is reported first. The same message is then handed in again, so that the
    // control it now maps to moves at once.
    auto action = processor.handleMidi (message);
    if (action.kind == Action::Kind::learnt)
    {
        // The message that taught the mapping already moves the control.
        if (onAction)
            onAction (action);
        action = processor.handleMidi (message);
    }

    // Actions of kind none return without calling onAction, so listeners hear only of messages
    // that did something.
    if (action.kind == Action::Kind::none)
        return action;
    apply (action);
    if (onAction)
        onAction (action);
    return action;
}

void MidiControl::apply (const Action& action)
{
    using Kind = Action::Kind;
    switch (action.kind)
    {
        case Kind::setKnob:
        case Kind::setSwitch:
        case Kind::toggleSwitch:
        {
            // Tuner and mute are processor flags rather than parameters; a toggle reads the flag's
            // current state and inverts it.
            if (action.target == target::tuner || action.target == target::mute)
            {
                const bool tuner = action.target == target::tuner;
                auto& flag = tuner ? processor.tunerOn : processor.tunerMutes;
                const bool on = action.kind == Kind::toggleSwitch ? ! flag.load() : action.on;
                // The detector window is cleared only when the tuner goes from off to on.
                if (tuner && on && ! flag.load())
                    processor.pitchDetector.clearWindow(); // no note from before it was shown
                flag.store (on);
            }
            else if (auto* parameter = processor.apvts.getParameter (action.target))
            {
                if (action.kind == Kind::setKnob)
                    moveParameter (*parameter, action.value);
                else if (action.kind == Kind::setSwitch)
                    moveParameter (*parameter, action.on ? 1.0f : 0.0f);
                else
                    moveParameter (*parameter, parameter->getValue() >= 0.5f ? 0.0f : 1.0f);
            }
            break;
        }
        case Kind::step:
            stepPreset (action.delta);
            break;
        case Kind::loadPreset:
            loadPresetNumber (action.presetNumber);
            break;
        case Kind::none:
        case Kind::learnt:
            break;
    }
}

bool MidiControl::loadPresetNumber (int number)
{
    const auto userPresets = processor.getUserPresetNames();
    // The order is derived from the program count and the number of user presets. A negative or
    // too-large number returns false and loads nothing.
    const auto order = presets::steppingOrder (processor.getNumPrograms(), userPresets.size());
    if (! juce::isPositiveAndBelow (number, order.size()))
        return false;
    return loadPresetId (order[number], userPresets);
}

bool MidiControl::stepPreset (int delta)
{
    const auto userPresets = processor.getUserPresetNames();
    // The current position comes from the user preset name or the current program, and stepping
    // moves from there.
    const int current = presets::presetIdForCurrent (processor.getUserPresetName(), userPresets, processor.getCurrentProgram());
    return loadPresetId (presets::stepPresetId (current, processor.getNumPrograms(), userPresets.size(), delta), userPresets);
}

bool MidiControl::loadPresetId (int id, const juce::StringArray& userPresets)
{
    bool loaded = false;
    const auto load = [&] {
        // Ids at or above kUserIdBase index the user preset names; lower ids are factory programs
        // offset by kFactoryIdBase. A factory load always reports true.
        if (id >= presets::kUserIdBase)
        {
            loaded = processor.loadUserPreset (userPresets[id - presets::kUserIdBase]);
        }
        else
        {
            processor.setCurrentProgram (id - presets::kFactoryIdBase);
            loaded = true;
        }
    };
    // `loaded` is captured by reference, so if the runner does not call load before returning,
    // false comes back.
    if (presetLoadRunner)
        presetLoadRunner (load);
    else
        load();
    return loaded;
}
} // namespace gravelo::control
