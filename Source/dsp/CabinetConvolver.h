#pragma once

#include "dsp/ConvolutionKernel.h"
#include "dsp/PartitionedConvolver.h"

#include <memory>
#include <vector>

// A cabinet impulse response ready to play on both sides of the chain: one kernel per channel of
// the response (a mono one serves both sides) and one convolver per side. Built off the audio
// thread, then handed to it whole. An empty one stands for the built-in cab.
namespace vxb
{
class CabinetConvolver
{
public:
    static constexpr int kSides = 2;

    CabinetConvolver() = default;

    // channels: 1 or 2 responses of `length` samples at the session's rate. Allocates.
    CabinetConvolver (const float* const* channels, int numChannels, int length);

    bool isEmpty() const noexcept { return sides.empty(); }
    // Each side has its own response: a mono chain cannot serve both sides with one run.
    bool isStereo() const noexcept { return kernels.size() > 1; }

    void reset() noexcept;
    // side 0 or 1; out may be in.
    void process (int side, const float* in, float* out, int n) noexcept;
    // Side `to` carries on from side `from` (as if it had had the same input).
    void copySide (int from, int to) noexcept;

private:
    std::vector<std::unique_ptr<ConvolutionKernel>> kernels;
    std::vector<std::unique_ptr<PartitionedConvolver>> sides;
};
} // namespace vxb
