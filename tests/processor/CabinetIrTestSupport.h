#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Impulse response files for the cabinet tests, written with JUCE's own writers.
namespace gravelo::test::cabinet
{
enum class Format
{
    wav,
    aiff,
    flac
};

inline bool writeAudio (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, Format format = Format::wav, int bits = 32)
{
    std::unique_ptr<juce::AudioFormat> writerFormat;
    if (format == Format::wav)
        writerFormat = std::make_unique<juce::WavAudioFormat>();
    else if (format == Format::aiff)
        writerFormat = std::make_unique<juce::AiffAudioFormat>();
    else
        writerFormat = std::make_unique<juce::FlacAudioFormat>();

    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (writerFormat->createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// A response of `length` samples with the given taps (position, value) on every channel,
// the right channel's negated when `mirrored`.
inline juce::AudioBuffer<float> taps (int channels, int length, const std::vector<std::pair<int, float>>& values, bool mirrored = false)
{
    juce::AudioBuffer<float> ir (channels, length);
    ir.clear();
    for (int ch = 0; ch < channels; ++ch)
        for (const auto& [at, value] : values)
            ir.setSample (ch, at, ch == 1 && mirrored ? -value : value);
    return ir;
}
} // namespace gravelo::test::cabinet
