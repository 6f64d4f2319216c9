/*
 * Turns the player's own edits into undo steps in a juce::UndoManager. As a listener on every
 * parameter but bypass, it counts each parameter's nested gesture begins and ends. When the
 * outermost gesture ends with a new value, it records a Change holding the values before and
 * after. recordPresetLoad takes a Snapshot of the preset identity and every value before and after
 * the load, and records it as one PresetLoad. Both actions set values back inside their own
 * gestures with `applying` raised, so the listener does not record them again.
 */
#include "gui/view/ParameterHistory.h"

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <utility>

namespace
{
// Switching the pedal in and out is no edit of its sound (hosts keep it apart from automation).
bool isBypass (const juce::AudioProcessorParameter& p)
{
    // A parameter that is not ranged has no ID to compare, so it counts as an ordinary edit.
    const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (&p);
    return ranged != nullptr && ranged->getParameterID() == gravelo::params::id::bypass;
}
} // namespace

// One finished gesture: the parameter's normalised value before and after it.
class ParameterHistory::Change : public juce::UndoableAction
{
public:
    Change (ParameterHistory& h, juce::AudioProcessorParameter& p, float before, float after)
        : history (h), parameter (p), valueBefore (before), valueAfter (after)
    {
    }

    // UndoManager::perform calls perform() at once, when the value is already in place; only later
    // calls, the redos, apply valueAfter.
    bool perform() override
    {
        // The gesture itself already made the change the first time.
        if (std::exchange (firstPerform, false))
            return true;
        return apply (valueAfter);
    }

    bool undo() override { return apply (valueBefore); }

private:
    bool apply (float value)
    {
        // Raised while this action's own gesture begins and ends, so parameterGestureChanged
        // ignores it; otherwise each undo would record a new step and clear the redo list.
        const juce::ScopedValueSetter<bool> ours (history.applying, true);
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (value);
        parameter.endChangeGesture();
        return true;
    }

    ParameterHistory& history;
    juce::AudioProcessorParameter& parameter;
    const float valueBefore, valueAfter;
    bool firstPerform = true;
};

// One preset load: the state before and after it.
class ParameterHistory::PresetLoad : public juce::UndoableAction
{
public:
    PresetLoad (ParameterHistory& h, Snapshot beforeLoad, Snapshot afterLoad)
        : history (h), before (std::move (beforeLoad)), after (std::move (afterLoad))
    {
    }

    bool perform() override
    {
        if (std::exchange (firstPerform, false))
            return true; // the load itself made the change the first time
        history.restore (after);
        return true;
    }

    bool undo() override
    {
        history.restore (before);
        return true;
    }

private:
    ParameterHistory& history;
    const Snapshot before, after;
    bool firstPerform = true;
};

ParameterHistory::ParameterHistory (VextromBassProcessor& owner)
    : processor (owner), parameters (owner.getParameters()), gestures ((size_t) parameters.size())
{
    for (auto* p : parameters)
        if (! isBypass (*p))
            p->addListener (this);
}

ParameterHistory::~ParameterHistory()
{
    for (auto* p : parameters)
        p->removeListener (this);
}

bool ParameterHistory::undo() { return undoManager.undo(); }
bool ParameterHistory::redo() { return undoManager.redo(); }
bool ParameterHistory::canUndo() const { return undoManager.canUndo(); }
bool ParameterHistory::canRedo() const { return undoManager.canRedo(); }

void ParameterHistory::parameterGestureChanged (int index, bool starting)
{
    // Gestures come from this editor's controls, on the message thread; anything else is not
    // the player's edit here.
    if (applying || ! juce::isPositiveAndBelow (index, parameters.size())
        || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    auto& parameter = *parameters.getUnchecked (index);
    auto& gesture = gestures[(size_t) index];

    if (starting)
    {
        // Only the outermost begin takes the start value. For example, begin, begin, end, end
        // moves depth through 1, 2, 1, 0, and only the last end records a step.
        if (gesture.depth++ == 0)
            gesture.startValue = parameter.getValue();
        return;
    }

    // An end with no begin (depth 0) is ignored, so depth never goes below zero.
    if (gesture.depth == 0 || --gesture.depth > 0)
        return;

    const float endValue = parameter.getValue();
    if (juce::approximatelyEqual (endValue, gesture.startValue))
        return; // a click that changed nothing is no step

    // A new transaction for each step keeps one gesture from merging into the step before it under
    // a single undo.
    undoManager.beginNewTransaction();
    undoManager.perform (new Change (*this, parameter, gesture.startValue, endValue));
}

void ParameterHistory::recordPresetLoad (const std::function<void()>& load)
{
    auto before = snapshot();
    load();
    auto after = snapshot();
    // Values are compared exactly, float for float, together with the factory index and the user
    // preset name.
    if (after == before)
        return;

    undoManager.beginNewTransaction();
    undoManager.perform (new PresetLoad (*this, std::move (before), std::move (after)));
}

ParameterHistory::Snapshot ParameterHistory::snapshot() const
{
    Snapshot s { processor.getFactoryPresetIndex(), processor.getUserPresetName(), {} };
    for (auto* p : parameters)
        s.values.push_back (p->getValue());
    return s;
}

void ParameterHistory::restore (const Snapshot& s)
{
    const juce::ScopedValueSetter<bool> ours (applying, true);
    // Stops at the shorter of the snapshot and the parameter list, so a snapshot of a different
    // length cannot index past either.
    for (size_t i = 0; i < s.values.size() && (int) i < parameters.size(); ++i)
    {
        auto& p = *parameters.getUnchecked ((int) i);
        // Parameters that already hold the snapshot's value get no gesture, so the host sees edits
        // only where something moves.
        if (p.getValue() == s.values[i])
            continue;
        p.beginChangeGesture();
        p.setValueNotifyingHost (s.values[i]);
        p.endChangeGesture();
    }
    processor.restorePresetIdentity (s.factoryIndex, s.userPreset);
}
