// The block kernels for processors with AVX-512 (F, VL, DQ), in two lane widths (detectIsa()
// picks one, KernelChoice.h). Built with -mavx512f -mavx512vl -mavx512dq (Source/dsp/CMakeLists.txt)
// and reached only through Kernels.cpp after it found AVX-512 there.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "dsp/SimdAvx512.h"

#include "dsp/Kernels.h"
#include "dsp/VectorKernels.h"

namespace vxb::kernels
{
const Table& avx512Table() noexcept
{
    static constexpr Table table = VectorKernels<Avx512>::table (Isa::avx512);
    return table;
}

const Table& avx512WideTable() noexcept
{
    static constexpr Table table = VectorKernels<Avx512Wide>::table (Isa::avx512Wide);
    return table;
}
} // namespace vxb::kernels

#endif
