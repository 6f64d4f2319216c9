/*
 * Maps the current sound to a preset box item ID, steps through the factory presets and then the
 * user presets as one ring, and checks whether the live parameters still match a stored preset's
 * values.
 */
#include "processor/PresetTracking.h"

#include <cmath>

namespace gravelo::presets
{
int presetIdForCurrent (const juce::String& userPresetName,
                        const juce::StringArray& userPresetNames,
                        int currentProgram)
{
    if (userPresetName.isNotEmpty())
    {
        // The false argument makes the match case-sensitive, so "Dark" does not find "dark".
        const int index = userPresetNames.indexOf (userPresetName, false);
        if (index >= 0)
            return kUserIdBase + index;
    }
    return kFactoryIdBase + currentProgram;
}

juce::Array<int> steppingOrder (int numPrograms, int numUserPresets)
{
    juce::Array<int> ids;
    for (int i = 0; i < numPrograms; ++i)
        ids.add (kFactoryIdBase + i);
    for (int i = 0; i < numUserPresets; ++i)
        ids.add (kUserIdBase + i);
    return ids;
}

int stepPresetId (int currentId, int numPrograms, int numUserPresets, int delta)
{
    const auto ids = steppingOrder (numPrograms, numUserPresets);
    const int n = ids.size();
    if (n == 0)
        return currentId;

    // An ID missing from the order makes indexOf return -1, which jmax turns into 0, the first
    // item.
    const int k = juce::jmax (0, ids.indexOf (currentId));
    // The second modulo corrects C++'s negative remainder: with n = 5, k = 0 and delta = -1, (-1 %
    // 5 + 5) % 5 = 4, which is the last item.
    return ids[((k + delta) % n + n) % n];
}

bool isModified (const juce::NamedValueSet& reference, const juce::AudioProcessorValueTreeState& state)
{
    for (const auto& entry : reference)
    {
        const auto* param = state.getParameter (entry.name.toString());
        if (param == nullptr)
            continue;

        // A stored value outside the range loads as the nearest end, so it compares as that too;
        // otherwise a freshly loaded preset could never be unmodified.
        const auto& range = param->getNormalisableRange();
        // The comparison uses the parameter's own units, not its 0..1 value, so the tolerance
        // applies to the displayed value.
        const float current = param->convertFrom0to1 (param->getValue());
        const auto target = (float) juce::jlimit ((double) range.start, (double) range.end, static_cast<double> (entry.value));
        if (std::abs (current - target) > kModifiedTolerance)
            return true;
    }
    return false;
}
} // namespace gravelo::presets
