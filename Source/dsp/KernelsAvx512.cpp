// The block kernels for AVX-512 (F, VL and DQ). Built with those flags (Source/dsp/CMakeLists.txt)
// and reached only through Kernels.cpp after it found them on the processor.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "dsp/Kernels.h"
#include "dsp/SimdAvx512.h"
#include "dsp/VectorKernels.h"

namespace vxb::kernels
{
const Table& avx512Table() noexcept
{
    static constexpr Table table = VectorKernels<Avx512>::table (Isa::avx512);
    return table;
}
} // namespace vxb::kernels

#endif
