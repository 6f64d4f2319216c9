// The block kernels for AVX2 with FMA. Built with -mavx2 -mfma (Source/dsp/CMakeLists.txt) and
// reached only through Kernels.cpp after it found both on the processor; nothing outside this
// file calls into it directly.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "dsp/Kernels.h"
#include "dsp/SimdAvx2.h"
#include "dsp/VectorKernels.h"

namespace vxb::kernels
{
const Table& avx2Table() noexcept
{
    static constexpr Table table = VectorKernels<Avx2>::table (Isa::avx2);
    return table;
}
} // namespace vxb::kernels

#endif
