// The block kernels for SSE2, which every x86-64 processor has.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "dsp/Kernels.h"
#include "dsp/SimdSse2.h"
#include "dsp/VectorKernels.h"

namespace vxb::kernels
{
const Table& sse2Table() noexcept
{
    static constexpr Table table = VectorKernels<Sse2>::table (Isa::sse2);
    return table;
}
} // namespace vxb::kernels

#endif
