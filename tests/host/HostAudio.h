#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/BassLine.h"

#include <atomic>
#include <thread>

namespace gravelo::host
{
using gravelo::test::BassLine;

// Output far beyond anything a preamp at its hottest settings makes from a full-scale input:
// 24 dB above full scale.
inline constexpr float kBoundedPeak = 16.0f;

// What was wrong in the processed output.
struct OutputScan
{
    long nonFinite = 0;
    long subnormal = 0;
    float peak = 0.0f;
    float maxSideDifference = 0.0f; // |left - right|
    long samples = 0;

    void scan (const juce::AudioBuffer<float>& buffer, int numSamples);
    void merge (const OutputScan& other);
};

// The bass line with a full-scale burst in the middle, then silence for the tails.
class TestSignal
{
public:
    TestSignal (double sampleRate, long lengthInSamples);
    // Fills channel 0 (the mono input) with the signal and every other channel with unrelated junk,
    // which an output-only channel may hold before the plug-in writes it.
    void fill (juce::AudioBuffer<float>& buffer, int numSamples);

private:
    double sampleRate;
    long length;
    long position = 0;
    BassLine line;
    juce::Random junk { 7 };
};

// Stops the instance and starts it again at a new rate and block size, as a host restarting its device.
void prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize);

// Runs the test signal through the instance in blocks of the given sizes (cycled).
OutputScan runSignal (juce::AudioPluginInstance& instance, double sampleRate, long totalSamples,
                      std::initializer_list<int> blockSizes);

// One block of silence, then the message loop: how parameter values, program changes and the
// latency travel back from the plug-in to a JUCE host.
void settle (juce::AudioPluginInstance& instance, int blockSize = 512);

// Calls processBlock from its own thread like an audio device, until stopped.
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& instance, double sampleRate, int blockSize);
    ~AudioThread();

    void stop();
    long blocksProcessed() const { return blocks.load(); }
    const OutputScan& result() const { return scanResult; } // after stop()

private:
    void run();

    juce::AudioPluginInstance& instance;
    double sampleRate;
    int blockSize;
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    OutputScan scanResult;
    std::thread thread;
};
} // namespace gravelo::host
