#pragma once

// Which block kernels a processor runs best: the rule Kernels.cpp applies once at start-up, in
// a header of its own (no kernels, no JUCE) so that a benchmark hosting the plug-in can name the
// same choice.
namespace vxb::kernels
{
enum class Isa
{
    plain,      // the per-sample code itself, on any processor
    sse2,       // every x86-64 processor
    avx2,       // AVX2 and FMA
    avx512,     // the AVX2 kernels with AVX-512's 32 vector registers (F, VL and DQ)
    avx512Wide, // the same with eight-double vectors, where a 512-bit FMA issues as fast as a 256-bit one
    neon        // every aarch64 processor
};

inline const char* nameOf (Isa isa) noexcept
{
    const char* names[] = { "plain", "SSE2", "AVX2", "AVX-512 (4-double lanes)", "AVX-512 (8-double lanes)", "NEON" };
    return names[static_cast<int> (isa)];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace detail
{
// Time stamp ticks for 256 rounds of twelve independent FMAs on 512-bit (wide) or 256-bit
// registers: twelve chains keep two FMA units busy whatever their latency.
#define VXB_TWELVE_FMAS(R)                                                                    \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "2\n vfmadd231pd %%" R "0, %%" R "1, %%" R "3\n"   \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "4\n vfmadd231pd %%" R "0, %%" R "1, %%" R "5\n"   \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "6\n vfmadd231pd %%" R "0, %%" R "1, %%" R "7\n"   \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "8\n vfmadd231pd %%" R "0, %%" R "1, %%" R "9\n"   \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "10\n vfmadd231pd %%" R "0, %%" R "1, %%" R "11\n" \
    "vfmadd231pd %%" R "0, %%" R "1, %%" R "12\n vfmadd231pd %%" R "0, %%" R "1, %%" R "13\n"

__attribute__ ((target ("avx512f"))) inline unsigned long long fmaTicks (bool wide) noexcept
{
    long rounds = 256;
    const unsigned long long start = __builtin_ia32_rdtsc();
    if (wide)
        asm volatile("vpxorq %%zmm0, %%zmm0, %%zmm0\n vpxorq %%zmm1, %%zmm1, %%zmm1\n 1:\n" VXB_TWELVE_FMAS ("zmm") "dec %0\n jnz 1b\n"
                     : "+r"(rounds)
                     :
                     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13");
    else
        asm volatile("vpxor %%ymm0, %%ymm0, %%ymm0\n vpxor %%ymm1, %%ymm1, %%ymm1\n 1:\n" VXB_TWELVE_FMAS ("ymm") "dec %0\n jnz 1b\n"
                     : "+r"(rounds)
                     :
                     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13");
    return __builtin_ia32_rdtsc() - start;
}
#undef VXB_TWELVE_FMAS

inline bool hasAvx512() noexcept
{
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma") && __builtin_cpu_supports ("avx512f")
        && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512dq");
}
} // namespace detail

// On a processor with AVX-512: whether it issues 512-bit FMAs as fast as 256-bit ones (two full
// 512-bit units, as Intel's server cores have) rather than at half the rate (Zen 4 splits them in
// two, client cores have one such unit). A few microseconds: the first rounds wake the 512-bit
// units, the fastest of several runs stands for each width, and the two rates differ twofold.
inline bool fullWidthFma() noexcept
{
    unsigned long long wide = ~0ull, narrow = ~0ull;
    for (int run = 0; run < 8; ++run)
    {
        const unsigned long long w = detail::fmaTicks (true), n = detail::fmaTicks (false);
        if (run >= 2)
        {
            wide = w < wide ? w : wide;
            narrow = n < narrow ? n : narrow;
        }
    }
    return 2 * wide < 3 * narrow;
}
#endif

// The fastest kernels this processor runs (both AVX-512 widths give the same samples).
inline Isa detectIsa() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (detail::hasAvx512())
        return fullWidthFma() ? Isa::avx512Wide : Isa::avx512;
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return Isa::avx2;
    return Isa::sse2;
#elif defined(__aarch64__) && defined(__ARM_NEON)
    return Isa::neon;
#else
    return Isa::plain;
#endif
}
} // namespace vxb::kernels
