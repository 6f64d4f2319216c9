// The clippers of this instruction set, built with its flags (tests/CMakeLists.txt).
#if defined(__aarch64__) && defined(__ARM_NEON)

#include "ClipperKernelsOf.h"

#include "dsp/SimdNeon.h"

namespace gravelo::test
{
const ClipperKernels* neonClippers() noexcept
{
    return &ClipperKernelsOf<Neon>::kernels;
}
} // namespace gravelo::test

#endif
