#pragma once

// The clean blend: the dry input (after the input trim and the gate) delayed by exactly the
// chain's latency, so that it lines up with the processed signal, and mixed under it:
// out = (1 - b) processed + b dry, b the blend's share. The dry signal keeps the level the input
// trim gave it: the output trim sets the processed sound's level against it, and a full-scale
// input stays within the input trim's 24 dB above full scale at any setting.
// Runs of at most kMaxRun samples: capture before the chain overwrites the run in place, mix
// after it. No allocation.
namespace vxb
{
class CleanBlend
{
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxRun = 32;
    static constexpr int kMaxLatency = 64;

    // The chain's latency (clamped to 0 .. kMaxLatency); clears the delay lines.
    void prepare (int latencySamples) noexcept;
    void reset() noexcept;

    // Takes n (<= kMaxRun) dry samples of each channel into the delay lines.
    void capture (const float* const* channels, int numChannels, int n) noexcept;

    // Mixes the dry samples taken by the last capture under the processed run; share 0 .. 1.
    void mix (float* const* channels, int numChannels, int n, float share) noexcept;

    // Channel `to` carries on from channel `from`'s delay line.
    void copyChannel (int from, int to) noexcept;

    int latency() const noexcept { return delay; }

private:
    float line[kMaxChannels][kMaxLatency] {};
    float delayed[kMaxChannels][kMaxRun] {};
    int position = 0;
    int delay = 0;
};
} // namespace vxb
