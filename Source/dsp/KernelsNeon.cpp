// The block kernels for NEON, which every aarch64 processor has. Built without contraction of
// a * b + c (Source/dsp/CMakeLists.txt): fused operations only where SimdNeon.h writes them.
#if defined(__aarch64__) && defined(__ARM_NEON)

#include "dsp/Kernels.h"
#include "dsp/SimdNeon.h"
#include "dsp/VectorKernels.h"

namespace vxb::kernels
{
const Table& neonTable() noexcept
{
    static constexpr Table table = VectorKernels<Neon>::table (Isa::neon);
    return table;
}
} // namespace vxb::kernels

#endif
