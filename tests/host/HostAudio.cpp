/*
 * Drives a hosted plugin with a test signal and inspects what comes out. TestSignal writes a tone
 * with a full-scale burst and a silent tail to channel 0, and random values to the other channels.
 * runSignal does not prepare the instance, so prepare comes first; it then feeds blocks whose
 * sizes cycle through a list and scans each output with OutputScan. AudioThread does the same
 * without end on its own thread until stopped. OutputScan counts non-finite and subnormal samples,
 * tracks the peak and the largest left-right difference, and merge combines two scans.
 */
#include "HostAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace gravelo::host
{
namespace
{
// Peak amplitude handed to the tone; the burst goes to 1.0, above it.
constexpr float kLinePeak = 0.75f;

// processBlock works in place on one buffer, so the buffer needs the larger of the input and
// output channel counts.
int bufferChannels (const juce::AudioPluginInstance& instance)
{
    return std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
}
} // namespace

void OutputScan::scan (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const float* x = buffer.getReadPointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            // Each sample falls in exactly one bucket: non-finite, subnormal, or counted toward
            // the peak, so a NaN never reaches std::max.
            if (! std::isfinite (x[i]))
                ++nonFinite;
            else if (std::fpclassify (x[i]) == FP_SUBNORMAL)
                ++subnormal;
            else
                peak = std::max (peak, std::abs (x[i]));
        }
    }

    // The side difference needs two channels, and pairs with a non-finite side are skipped so that
    // infinity minus infinity cannot yield NaN.
    if (buffer.getNumChannels() >= 2)
    {
        const float* left = buffer.getReadPointer (0);
        const float* right = buffer.getReadPointer (1);
        for (int i = 0; i < numSamples; ++i)
            if (std::isfinite (left[i]) && std::isfinite (right[i]))
                maxSideDifference = std::max (maxSideDifference, std::abs (left[i] - right[i]));
    }
    // samples counts frames per channel, not the total across channels.
    samples += numSamples;
}

void OutputScan::merge (const OutputScan& other)
{
    nonFinite += other.nonFinite;
    subnormal += other.subnormal;
    peak = std::max (peak, other.peak);
    maxSideDifference = std::max (maxSideDifference, other.maxSideDifference);
    samples += other.samples;
}

TestSignal::TestSignal (double rate, long lengthInSamples) : sampleRate (rate), length (lengthInSamples), line (rate, kLinePeak) {}

void TestSignal::fill (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Over its length the signal is a tone from the start, a 10 ms burst from a quarter in, and
    // silence from the half. At 48 kHz with 48000 samples, the burst covers 12000 to 12479 and
    // silence starts at 24000.
    const long burstStart = length / 4;
    const long burstEnd = burstStart + static_cast<long> (sampleRate / 100.0); // 10 ms
    const long silenceStart = length / 2;

    // position persists between calls, so the signal runs on unbroken across blocks of any size.
    float* in = buffer.getWritePointer (0);
    for (int i = 0; i < numSamples; ++i, ++position)
    {
        float x = 0.0f;
        if (position < silenceStart)
            x = line.sampleAt (position);
        // The burst replaces the tone with alternating +1 and −1 on every sample.
        if (position >= burstStart && position < burstEnd)
            x = (position % 2 == 0) ? 1.0f : -1.0f;
        in[i] = x;
    }

    // Channels above 0 get fresh random values in −1 to 1 on every block.
    for (int ch = 1; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, junk.nextFloat() * 2.0f - 1.0f);
}

void prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize)
{
    // Releasing first lets an already prepared instance be prepared again with a new rate or block
    // size.
    instance.releaseResources();
    instance.setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);
}

OutputScan runSignal (juce::AudioPluginInstance& instance, double sampleRate, long totalSamples,
                      std::initializer_list<int> blockSizes)
{
    // The buffer is allocated once for the largest block, and setSize later shrinks it without
    // reallocating.
    const int largest = *std::max_element (blockSizes.begin(), blockSizes.end());
    juce::AudioBuffer<float> buffer (bufferChannels (instance), largest);
    juce::MidiBuffer midi;
    TestSignal signal (sampleRate, totalSamples);
    OutputScan result;

    auto size = blockSizes.begin();
    for (long done = 0; done < totalSamples;)
    {
        // The last block is cut to what remains: sizes {512} over 1000 samples give 512, then 488.
        const int n = static_cast<int> (std::min<long> (*size, totalSamples - done));
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        signal.fill (buffer, n);
        instance.processBlock (buffer, midi);
        result.scan (buffer, n);
        done += n;
        // Block sizes cycle, so uneven block lengths recur throughout the run.
        if (++size == blockSizes.end())
            size = blockSizes.begin();
    }
    return result;
}

void settle (juce::AudioPluginInstance& instance, int blockSize)
{
    juce::AudioBuffer<float> buffer (bufferChannels (instance), blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
    // Gives the message thread 100 ms to handle anything the plugin posted during processBlock.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

AudioThread::AudioThread (juce::AudioPluginInstance& inst, double rate, int size)
    : instance (inst), sampleRate (rate), blockSize (size)
{
    // Started in the constructor body after every member initialiser has run, so run sees a fully
    // built object.
    thread = std::thread ([this] { run(); });
}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::stop()
{
    // run checks running once per block, so join waits for at most one block plus the 0.5 ms
    // sleep.
    running = false;
    if (thread.joinable())
        thread.join();
}

void AudioThread::run()
{
    juce::AudioBuffer<float> buffer (bufferChannels (instance), blockSize);
    juce::MidiBuffer midi;
    // With the largest long as the length, the burst and the silence begin far beyond any real
    // run, so this thread plays only the tone.
    TestSignal signal (sampleRate, std::numeric_limits<long>::max());

    while (running)
    {
        signal.fill (buffer, blockSize);
        instance.processBlock (buffer, midi);
        // scanResult accumulates on this thread across every block processed.
        scanResult.scan (buffer, blockSize);
        ++blocks;
        // Leaves the message thread room on a small machine, as a real device's wait would.
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
}
} // namespace gravelo::host
