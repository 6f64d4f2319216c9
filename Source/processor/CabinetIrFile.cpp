/*
 * Reads an audio file into an ImpulseResponse after checking, in this order, that the file exists,
 * that it opens as WAV, AIFF or FLAC, and its channel count, rate, length, readability and
 * contents. Each refusal is a failed Result that names the file and gives the reason. `result` is
 * written only after every check has passed.
 */
#include "processor/CabinetIrFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace gravelo::cabinet
{
namespace
{
// Rounded up to the hundredth: a file a sample too long never reads as exactly the limit.
juce::String seconds (double s)
{
    // Example: 96001 samples at 48000 Hz give 2.0000208 s, and ceil (200.00208) / 100 shows as
    // "2.01 s" rather than "2.00 s".
    return juce::String (std::ceil (s * 100.0) / 100.0, 2) + " s";
}
} // namespace

juce::Result readImpulseFile (const juce::File& file, ImpulseResponse& result)
{
    const auto name = file.getFileName();
    if (! file.existsAsFile())
        return juce::Result::fail (name + " does not exist");

    juce::AudioFormatManager formats;
    // The `true` makes WAV the manager's default format; AIFF and FLAC are added beside it.
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return juce::Result::fail (name + " is not a WAV, AIFF or FLAC audio file");

    const auto channels = (int) reader->numChannels;
    const double rate = reader->sampleRate;
    const auto length = reader->lengthInSamples;
    if (channels < 1 || channels > kMaxChannels)
        return juce::Result::fail (name + " has " + juce::String (channels) + " channels; an impulse response has one or two");
    // The test is written negated so that a NaN rate, which fails both comparisons, is refused
    // too.
    if (! (rate >= kMinRate && rate <= kMaxRate))
        return juce::Result::fail (name + " has a sample rate of " + juce::String (rate) + " Hz, outside "
                                   + juce::String ((int) kMinRate) + " to " + juce::String ((int) kMaxRate) + " Hz");
    if (length <= 0)
        return juce::Result::fail (name + " holds no samples");
    // The rate is known to be in range here, so the limit is sound: at 48000 Hz maxLength gives
    // 96000, and 96001 samples are refused.
    if (length > maxLength (rate))
        return juce::Result::fail (name + " is " + seconds ((double) length / rate) + " long; an impulse response may last at most "
                                   + juce::String ((int) kMaxSeconds) + " s");

    // The length fits an int: the largest allowed is maxLength (384000) = 768000.
    juce::AudioBuffer<float> samples (channels, (int) length);
    // A mono reader fills only the left channel, so the right-channel flag is set only for stereo.
    if (! reader->read (&samples, 0, (int) length, 0, true, channels > 1))
        return juce::Result::fail (name + " could not be read to its end");

    bool audible = false;
    // One pass over every sample both refuses NaN or infinity and finds out whether any sample is
    // non-zero.
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < (int) length; ++i)
        {
            const float x = samples.getSample (ch, i);
            if (! std::isfinite (x))
                return juce::Result::fail (name + " holds samples that are not numbers");
            audible = audible || x != 0.0f;
        }
    if (! audible)
        return juce::Result::fail (name + " holds only silence");

    // Errors name the full file name, but the stored name drops the extension.
    result.name = file.getFileNameWithoutExtension();
    result.samples = std::move (samples);
    result.sampleRate = rate;
    return juce::Result::ok();
}
} // namespace gravelo::cabinet
