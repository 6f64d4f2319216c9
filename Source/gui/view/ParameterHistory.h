#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

class VextromBassProcessor;

// Undo and redo of the player's own changes: each gesture (a drag of a knob, a click of a
// switch, a typed value, one key step) is one step, and so is each preset the player loads.
// Other changes without a gesture (host automation) are not steps. Undo and redo set the
// parameters as gestures too, so a host records them like any other edit. Message thread.
class ParameterHistory : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterHistory (VextromBassProcessor&);
    ~ParameterHistory() override;

    // Runs `load` (a preset load) as one step: undoing it brings back the preset before, its
    // identity and every value as they were; redoing it brings the loaded one back as it was.
    // A load that changed nothing at all is no step.
    void recordPresetLoad (const std::function<void()>& load);

    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

private:
    class Change;
    class PresetLoad;

    // The preset identity and every parameter's value (normalised), as a load found or left them.
    struct Snapshot
    {
        int factoryIndex = 0;
        juce::String userPreset;
        std::vector<float> values;
        bool operator== (const Snapshot& o) const { return factoryIndex == o.factoryIndex && userPreset == o.userPreset && values == o.values; }
    };
    Snapshot snapshot() const;
    void restore (const Snapshot&);

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    struct Gesture
    {
        int depth = 0;
        float startValue = 0.0f;
    };

    VextromBassProcessor& processor;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<Gesture> gestures; // by parameter index
    juce::UndoManager undoManager;
    bool applying = false; // our own undo or redo: not a new step

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterHistory)
};
