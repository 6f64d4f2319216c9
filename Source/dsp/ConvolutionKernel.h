#pragma once

#include <vector>

// One channel of an impulse response cut up for convolution without latency: its first
// kHeadTaps taps for direct convolution, the rest in stages of uniform partitions whose transforms
// are computed here once. A stage of partition size M starts at tap M, so that each of its
// blocks is due exactly when the M input samples it needs are complete; the sizes grow eightfold
// (32, 256, 2048), so a second of response at 48 kHz needs 37 partitions instead of 1,500 of 32.
// Immutable once built; any number of convolvers may share it.
namespace vxb
{
class ConvolutionKernel
{
public:
    static constexpr int kHeadTaps = 32;
    static constexpr int kStageSizes[] = { 32, 256, 2048 };
    static constexpr int kNumStageSizes = 3;

    struct Stage
    {
        int size = 0;              // M: each partition's length and the stage's block
        int partitions = 0;        // P
        int stride = 0;            // floats from one partition's transform to the next (M + 1, rounded up to 4)
        std::vector<float> re, im; // P transforms of 2M points (partition zero-padded), M + 1 bins each
    };

    // Allocates and transforms: not for the audio thread. length >= 1.
    ConvolutionKernel (const float* taps, int length);

    int length() const noexcept { return numTaps; }
    // The first kHeadTaps taps (zero beyond the response's end).
    const float* head() const noexcept { return headTaps; }
    const std::vector<Stage>& stages() const noexcept { return stageList; }

private:
    int numTaps = 0;
    float headTaps[kHeadTaps] {};
    std::vector<Stage> stageList;
};
} // namespace vxb
