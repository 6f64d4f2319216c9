/*
 * Builds the kernels and the per-side convolvers in the constructor and afterwards only routes
 * calls to them. A mono response yields one kernel that both sides' convolvers share, while a
 * stereo one gives each side its own kernel. A length or channel count below 1 leaves both vectors
 * empty.
 */
#include "dsp/CabinetConvolver.h"

#include <algorithm>

namespace vxb
{
CabinetConvolver::CabinetConvolver (const float* const* channels, int numChannels, int length)
{
    if (length < 1 || numChannels < 1)
        return;
    for (int ch = 0; ch < std::min (numChannels, kSides); ++ch)
        kernels.push_back (std::make_unique<ConvolutionKernel> (channels[ch], length));
    for (int side = 0; side < kSides; ++side)
        sides.push_back (std::make_unique<PartitionedConvolver> (*kernels[(size_t) std::min (side, (int) kernels.size() - 1)]));
}

void CabinetConvolver::reset() noexcept
{
    for (auto& side : sides)
        side->reset();
}

void CabinetConvolver::process (int side, const float* in, float* out, int n) noexcept
{
    if (side < 0 || side >= (int) sides.size())
        return;
    sides[(size_t) side]->process (in, out, n);
}

void CabinetConvolver::copySide (int from, int to) noexcept
{
    if (from == to || from < 0 || to < 0 || from >= (int) sides.size() || to >= (int) sides.size())
        return;
    sides[(size_t) to]->copyStateFrom (*sides[(size_t) from]);
}
} // namespace vxb
