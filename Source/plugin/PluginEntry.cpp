#include "processor/PluginProcessor.h"

#include "gui/editor/VextromBassEditor.h"

// Entry point for the plug-in wrappers: the processor with the pedal as its editor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new VextromBassProcessor();
    processor->editorFactory = [] (VextromBassProcessor& p) -> juce::AudioProcessorEditor* { return new VextromBassEditor (p); };
    return processor;
}
