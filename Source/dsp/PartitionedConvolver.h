#pragma once

#include "dsp/ConvolutionKernel.h"
#include "dsp/RealFft.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Convolution of one signal with a kernel, without latency: the head taps directly, each stage
// by overlap-save over its uniform partitions. A stage's block is transformed and summed when
// its last input sample arrives (it plays over the next block), and the products of the older
// partitions with the older inputs' transforms, known a whole block ahead, are spread over the block's
// runs, so a long response costs no burst at a block's end beyond one transform each way.
// Allocation happens in the constructor only.
namespace vxb
{
class PartitionedConvolver
{
public:
    // The kernel must outlive the convolver.
    explicit PartitionedConvolver (const ConvolutionKernel& kernel);

    // Silence as history, as if the input had been 0 until now.
    void reset() noexcept;

    // out[i] = sum over k of h[k] in[i - k], any n; out may be in.
    void process (const float* in, float* out, int n) noexcept;

    // Carries on from the other's history and running sums (a convolver of the same kernel).
    void copyStateFrom (const PartitionedConvolver& other) noexcept;

private:
    struct StageState
    {
        explicit StageState (int size) : fft (2 * size) {}
        RealFft fft;
        std::vector<float> time;         // 2M: the transform's input and output
        std::vector<float> fdlRe, fdlIm; // the last P inputs' transforms, the newest at `newest`
        std::vector<float> accRe, accIm; // the sum for the block after the one playing
        std::vector<float> output;       // M: the block playing now
        int newest = 0;
        int done = 0; // of the P - 1 older partitions, how many are in the sum
    };

    void runHead (const float* in, float* out, int n) noexcept;
    void advanceStage (std::size_t s, int elapsed) noexcept;
    void finishBlock (std::size_t s) noexcept;

    const ConvolutionKernel* kernel;
    float headLine[2 * ConvolutionKernel::kHeadTaps] {}; // the last kHeadTaps - 1 inputs, then the run
    std::vector<float> history;                          // the last inputs, a ring of twice the largest stage
    int historyMask = 0;
    std::int64_t count = 0; // samples taken since reset
    std::vector<StageState> stages;
};
} // namespace vxb
