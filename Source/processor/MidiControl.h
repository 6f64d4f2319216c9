#pragma once

#include "processor/MidiMap.h"

#include <functional>

class VextromBassProcessor;

namespace gravelo::control
{
// Carries out what MIDI messages ask of the pedal (MidiMap.h says which message asks what):
// knobs and switches move as a player's hand moves them, one gesture each, so a host, the
// saved settings and the undo history hear of them; presets load as the menu loads them.
// Message thread only (the standalone application carries messages here from its MIDI inputs);
// nothing here runs on the audio thread.
class MidiControl
{
public:
    explicit MidiControl (VextromBassProcessor&);

    // What the message asked, after it was carried out.
    Action handle (const juce::MidiMessage& message);

    // Runs a preset load; the pedal's view makes it a step of its undo history. By default the
    // load simply runs.
    std::function<void (const std::function<void()>& load)> presetLoadRunner;
    // Told of every message that did something (a mapping learnt included), after it did it.
    std::function<void (const Action&)> onAction;

    // The preset at position number in the order "<" and ">" step through; false when the list
    // is shorter (nothing changes) or the preset could not be read.
    bool loadPresetNumber (int number);
    // One step through that order, as "<" (-1) and ">" (+1) do.
    bool stepPreset (int delta);

private:
    void apply (const Action&);
    bool loadPresetId (int id, const juce::StringArray& userPresets);

    VextromBassProcessor& processor;
};
} // namespace gravelo::control
