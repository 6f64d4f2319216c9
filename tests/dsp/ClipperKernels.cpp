/*
 * Gives the tests two clipper function pointers for each instruction set. For Isa::plain it runs
 * the channels' own scalar clip functions one sample at a time. For each vector set it returns
 * that set's accessor, which yields null on a platform where the set's file is not compiled. The
 * plain pair is the reference that the vector results are compared against.
 */
#include "ClipperKernels.h"

#include <cmath>

namespace gravelo::test
{
namespace
{
void plainAmpClip (const float* in, float* out, int n, float gain, float p, float inverseP) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = vxb::AmpChannel::clip (in[i] * gain, p, inverseP);
}

// The grind path runs its two stages in order: the channel clipper on the gained input, then tanh
// of that result times kSecondStageSlope.
void plainGrindClip (const float* in, float* out, int n, float gain) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::tanh (vxb::GrindChannel::kSecondStageSlope * vxb::GrindChannel::clip (in[i] * gain));
}

constexpr ClipperKernels kPlain { plainAmpClip, plainGrindClip };
} // namespace

const ClipperKernels* clippersFor (vxb::kernels::Isa isa) noexcept
{
    using vxb::kernels::Isa;
    switch (isa)
    {
        case Isa::plain: return &kPlain;
        case Isa::sse2: return sse2Clippers();
        case Isa::avx2: return avx2Clippers();
        case Isa::avx512:
        case Isa::avx512Wide: return avx512Clippers(); // the same vector clippers
        case Isa::neon: return neonClippers();
    }
    // Reached only for a value outside the six enumerators handled above, since each case returns.
    return nullptr;
}

// Each instruction set's file defines its own; elsewhere there is none.
#if ! (defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)))
const ClipperKernels* sse2Clippers() noexcept
{
    return nullptr;
}
const ClipperKernels* avx2Clippers() noexcept { return nullptr; }
const ClipperKernels* avx512Clippers() noexcept { return nullptr; }
#endif
#if ! (defined(__aarch64__) && defined(__ARM_NEON))
const ClipperKernels* neonClippers() noexcept
{
    return nullptr;
}
#endif
} // namespace gravelo::test
