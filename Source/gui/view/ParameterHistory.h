#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Undo and redo of the player's own changes to the processor's parameters. Each gesture (a
// drag of a knob, a click of a switch, a typed value, one key step) is one step; changes
// without a gesture (preset loads, host automation) are not steps. Undo and redo set the
// parameters as gestures too, so a host records them like any other edit. Message thread.
class ParameterHistory : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterHistory (juce::AudioProcessor&);
    ~ParameterHistory() override;

    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

private:
    class Change;

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    struct Gesture
    {
        int depth = 0;
        float startValue = 0.0f;
    };

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<Gesture> gestures; // by parameter index
    juce::UndoManager undoManager;
    bool applying = false; // our own undo or redo: not a new step

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterHistory)
};
