/*
 * Adapts a vector instruction set S to the two ClipperKernels signatures. Each function broadcasts
 * gain once. K::map then multiplies each vector of the run by that gain and passes it through the
 * vector clip code the block kernels use. kernels is one constant table per S, whose address the
 * per-set files return.
 */
#pragma once

#include "ClipperKernels.h"

#include "dsp/VectorKernels.h"

namespace gravelo::test
{
// The clippers of instruction set S, as the voice kernel runs them.
template <class S>
struct ClipperKernelsOf
{
    using K = vxb::kernels::VectorKernels<S>;

    static void ampClip (const float* in, float* out, int n, float gain, float p, float inverseP) noexcept
    {
        const auto g = S::set (gain);
        K::map (in, out, n, [&] (typename S::F x) { return vxb::vmath::VectorMath<S>::ampClip (S::mul (x, g), p, inverseP); });
    }

    static void grindClip (const float* in, float* out, int n, float gain) noexcept
    {
        const auto g = S::set (gain);
        K::map (in, out, n, [&] (typename S::F x) { return vxb::kernels::VoiceKernel<S>::grindStages (S::mul (x, g)); });
    }

    static constexpr ClipperKernels kernels { ampClip, grindClip };
};
} // namespace gravelo::test
