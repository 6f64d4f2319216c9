#include "plugin/PluginProcessor.h"

// The generic editor stands in until the pedal view exists.
juce::AudioProcessorEditor* VextromBassProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
