// The clippers of this instruction set, built with its flags (tests/CMakeLists.txt).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "ClipperKernelsOf.h"

#include "dsp/SimdSse2.h"

namespace gravelo::test
{
const ClipperKernels* sse2Clippers() noexcept
{
    return &ClipperKernelsOf<Sse2>::kernels;
}
} // namespace gravelo::test

#endif
