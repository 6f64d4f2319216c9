#pragma once

#include "dsp/Kernels.h"

// The vector clippers of each instruction set over a run, built here with that set's compile
// flags (tests/CMakeLists.txt) from the same vector code the block kernels run:
// out[i] = AmpChannel::clip (in[i] * gain, p, inverseP) and
// out[i] = tanh (1.4 GrindChannel::clip (in[i] * gain)), the grind channel's two stages.
namespace gravelo::test
{
struct ClipperKernels
{
    void (*ampClip) (const float* in, float* out, int n, float gain, float p, float inverseP) noexcept;
    void (*grindClip) (const float* in, float* out, int n, float gain) noexcept;
};

// The plain per-sample forms for Isa::plain; null for a set this build has no code of.
const ClipperKernels* clippersFor (vxb::kernels::Isa isa) noexcept;

const ClipperKernels* sse2Clippers() noexcept;
const ClipperKernels* avx2Clippers() noexcept;
const ClipperKernels* avx512Clippers() noexcept;
const ClipperKernels* neonClippers() noexcept;
} // namespace gravelo::test
