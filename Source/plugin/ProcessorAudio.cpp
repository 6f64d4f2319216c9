/*
 * Stores the sample rate on prepare. Each block copies input channel 0 into any output channel up
 * to the second that has no input, and clears every channel past the second.
 */
#include "plugin/PluginProcessor.h"

void VextromBassProcessor::prepareToPlay (double fs, int)
{
    sampleRate = fs;
    updateParams (0);
}

void VextromBassProcessor::updateParams (int) {}

void VextromBassProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const int numIn = getTotalNumInputChannels();
    const int numCh = juce::jmin (getTotalNumOutputChannels(), 2);
    const int n = buffer.getNumSamples();
    // A buffer already marked cleared holds only silence, so the copy is skipped.
    if (numIn < numCh && n > 0 && ! buffer.hasBeenCleared())
        for (int ch = numIn; ch < numCh; ++ch)
            buffer.copyFrom (ch, 0, buffer, 0, 0, n);
    for (int ch = numCh; ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, n);
}
