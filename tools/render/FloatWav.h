#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

// A 32-bit float WAV file as every reader takes it without a warning: a "fmt " chunk of 18
// bytes (format 3 with its cbSize, which non-PCM formats must carry), a "fact" chunk with the
// length, then the samples. The sizes are written when the file is finished.
namespace gravelo::render
{
class FloatWavWriter
{
public:
    FloatWavWriter (std::unique_ptr<juce::OutputStream> stream, double sampleRate, int numChannels);

    // The first n samples of each of the buffer's first numChannels channels, interleaved.
    bool write (const juce::AudioBuffer<float>& buffer, int n);
    // Writes the sizes; false when the stream failed anywhere.
    bool finish();

private:
    void writeHeader (juce::uint32 frames);

    std::unique_ptr<juce::OutputStream> out;
    double rate;
    int channels;
    juce::uint32 frames = 0;
    bool ok = true;
};
} // namespace gravelo::render
