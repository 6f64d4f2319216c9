/*
 * Builds the signals every plug-in in a comparison is fed: makeBassLine renders the test bass line
 * into a mono buffer, and makeStereoPair derives a second channel from it.
 */
#include "BassLine.h"

#include "support/BassLine.h"

namespace gravelo::peers
{
juce::AudioBuffer<float> makeBassLine (double sampleRate, double seconds)
{
    const int length = static_cast<int> (seconds * sampleRate);
    juce::AudioBuffer<float> line (1, length);
    gravelo::test::BassLine (sampleRate, 0.5).fill (line.getWritePointer (0), length);
    return line;
}

juce::AudioBuffer<float> makeStereoPair (const juce::AudioBuffer<float>& mono, double sampleRate)
{
    const int length = mono.getNumSamples();
    const int offset = static_cast<int> (0.25 * sampleRate);
    juce::AudioBuffer<float> pair (2, length);
    pair.copyFrom (0, 0, mono, 0, 0, length);
    pair.clear (1, 0, length);
    // At 48000 Hz the offset is 12000 samples: the right side stays silent for those, then carries
    // the line's start at 0.8 gain.
    pair.addFrom (1, offset, mono, 0, 0, length - offset, 0.8f);
    return pair;
}
} // namespace gravelo::peers
