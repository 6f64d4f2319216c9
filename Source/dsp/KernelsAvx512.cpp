// The block kernels for processors with AVX-512 (F, VL, DQ): the AVX2 code, built with
// -mavx512f -mavx512vl -mavx512dq (Source/dsp/CMakeLists.txt) so that it has 32 vector registers
// instead of 16. The vectors stay 256 bits wide (some processors split 512-bit arithmetic in
// two); what the registers buy is a four-cascade group whose states and carries all stay in
// registers, run as one pass. Reached only through Kernels.cpp after it found AVX-512 there.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include "dsp/Kernels.h"
#include "dsp/SimdAvx2.h"
#include "dsp/VectorKernels.h"

namespace
{
struct Avx512 : Avx2
{
    // Seven steps of four lanes: 14 states, 7 carries and the temporaries fit in 32 registers.
    static constexpr int stepsInOnePass (int) noexcept { return 7; }
};
} // namespace

namespace vxb::kernels
{
const Table& avx512Table() noexcept
{
    static constexpr Table table = VectorKernels<Avx512>::table (Isa::avx512);
    return table;
}
} // namespace vxb::kernels

#endif
