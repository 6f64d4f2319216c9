#pragma once

#include "dsp/Biquad.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace vxb
{
// The tuner's pitch detector, split across two threads:
// - audio side: prepare() (on whichever thread starts the device, never during a push) and push();
// - message side: analyse().
// The two sides share only the lock-free queue and a few atomics. prepare() never touches the
// analysis window: it leaves a reset request that the next analyse() carries out, so a device
// restart may overlap an analysis safely.
class PitchDetector
{
public:
    static constexpr int kQueueCapacity = 8192;
    static constexpr int kWindowSize = 2048;

    PitchDetector();

    void prepare (double fs);
    void push (const float* samples, int n) noexcept;

    // A frequency between 25 and 600 Hz, or nothing (window not full, too quiet, no clear period).
    std::optional<float> analyse();

    // Message side: forget the analysis window, so a tuner shown again does not name a note
    // from the audio it heard before it was hidden.
    void clearWindow() noexcept;

    // R, one sample kept in R. Audio-side value: read it from the thread that called prepare().
    int getDecimation() const noexcept { return decimation; }

private:
    std::optional<float> estimate();
    void drainQueue() noexcept;
    void appendRun (const float* run, int count) noexcept;
    bool applyPendingReset() noexcept;

    juce::AbstractFifo fifo { kQueueCapacity };
    std::vector<float> fifoBuffer;

    // Message thread only.
    std::vector<float> window; // oldest sample first
    std::vector<float> yin;
    int windowFill = 0;
    double decimatedRate = 6000.0;  // rate of the samples in window
    std::uint64_t drainedTotal = 0; // samples taken off the queue (read or discarded)

    // Audio side only.
    int decimation = 8;
    int decimationCount = 0;
    Biquad antiAlias[2];
    std::uint64_t queuedTotal = 0; // samples written to the queue

    // Reset request from prepare() to analyse(): the new rate, and how many queued samples
    // (counted since construction) predate it.
    std::atomic<bool> resetPending { false };
    std::atomic<double> preparedRate { 6000.0 };
    std::atomic<std::uint64_t> resetMark { 0 };
};
} // namespace vxb
