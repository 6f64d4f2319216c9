#pragma once

// The bypass of a chain with latency: the dry input, delayed per channel by exactly the chain's
// latency so that bypassed audio lines up with processed audio, and a linear crossfade between
// the two over a fixed time, the same in both directions. Runs of at most kMaxRun samples:
// captureDry before the chain overwrites the run in place, mix after it. No allocation.
namespace vxb
{
class BypassCrossfade
{
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxRun = 32;
    static constexpr int kMaxLatency = 64;
    static constexpr double kFadeSeconds = 0.005; // short enough to feel instant, long enough not to click

    // The chain's latency (clamped to 0 .. kMaxLatency) and the fade's length at this rate;
    // clears the delay lines and lands the fade where the current target is.
    void prepare (double sampleRate, int latencySamples) noexcept;
    void reset() noexcept;

    // What the fade moves towards: the dry signal (true) or the processed one.
    void setBypassed (bool shouldBeBypassed) noexcept { target = shouldBeBypassed ? 1.0f : 0.0f; }
    bool isBypassTarget() const noexcept { return target > 0.5f; }

    // The output is the processed signal alone, or the delayed dry signal alone.
    bool isFullyProcessed() const noexcept { return gain == 0.0f && target == 0.0f; }
    bool isFullyBypassed() const noexcept { return gain == 1.0f && target == 1.0f; }

    // Takes n (<= kMaxRun) input samples of each channel into the delay lines.
    void captureDry (const float* const* channels, int numChannels, int n) noexcept;

    // Replaces the processed run in channels by the crossfade of it and the dry samples taken by
    // the last captureDry, moving the fade on by n samples.
    void mix (float* const* channels, int numChannels, int n) noexcept;

    // Channel `to` carries on from channel `from`'s delay line (as if it had had the same input).
    void copyChannel (int from, int to) noexcept;

    int latency() const noexcept { return delay; }
    int fadeSamples() const noexcept { return fadeLength; }

private:
    float line[kMaxChannels][kMaxLatency] {};
    float delayedDry[kMaxChannels][kMaxRun] {};
    int position = 0; // the same for every channel: all of them move by the same runs
    int delay = 0;
    int fadeLength = 1;
    int fadePosition = 0; // 0 .. fadeLength: the fade's progress towards the dry signal
    float gain = 0.0f;    // share of the dry signal, fadePosition / fadeLength
    float target = 0.0f;  // 0 or 1
};
} // namespace vxb
