#include "processor/PluginProcessor.h"

// Entry point of the measurement baseline: the same processor and standalone application as
// the pedal, with no editor factory set, so the window shows JUCE's generic editor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VextromBassProcessor();
}
