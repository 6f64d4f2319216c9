/*
 * Builds the processor's editor, a VextromBassEditor bound to this processor.
 */
#include "plugin/PluginProcessor.h"

#include "gui/editor/VextromBassEditor.h"

juce::AudioProcessorEditor* VextromBassProcessor::createEditor()
{
    return new VextromBassEditor (*this);
}
