#pragma once

// AVX-512 vocabularies for the block kernels, on top of the AVX2 one. Included only by the
// translation unit built with -mavx512f -mavx512vl -mavx512dq, which is reached only after a
// run-time check that the processor has all three.

// GCC 12's AVX-512 headers fill the unused lanes of some intrinsics (extracts, inserts) from an
// "undefined" vector and then warn that it is used uninitialized; those lanes are never read.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

#include "dsp/SimdAvx2.h"

namespace
{
// The AVX2 code with 32 vector registers: a four-cascade group's states and carries all stay in
// registers and run as one pass. The vectors stay 256 bits wide, which suits processors that
// split 512-bit arithmetic in two.
struct Avx512 : Avx2
{
    // Seven steps of four lanes: 14 states, 7 carries and the temporaries fit in 32 registers.
    static constexpr int stepsInOnePass (int) noexcept { return 7; }
};

// The cascades in eight-double vectors, for processors that issue a 512-bit FMA as fast as a
// 256-bit one: a pair of cascades runs as four segments, a quad as two, so a sample takes half
// the steps. Each lane does exactly what it does in Avx512, so the samples are the same.
struct Avx512Wide : Avx512
{
    using D8 = __m512d;

    static D8 load8 (const double* p) noexcept { return _mm512_loadu_pd (p); }
    static void store8 (double* p, D8 v) noexcept { _mm512_storeu_pd (p, v); }
    static D8 make8 (double a, double b, double c, double d, double e, double f, double g, double h) noexcept
    {
        return _mm512_setr_pd (a, b, c, d, e, f, g, h);
    }

    static D8 step8 (D8 x, D8 b0, D8 b1, D8 b2, D8 a1, D8 a2, D8& z1, D8& z2) noexcept
    {
        const D8 y = _mm512_fmadd_pd (b0, x, z1);
        z1 = _mm512_fnmadd_pd (a1, y, _mm512_fmadd_pd (b1, x, z2));
        z2 = _mm512_fnmadd_pd (a2, y, _mm512_mul_pd (b2, x));
        const __m512i bits = _mm512_add_epi64 (_mm512_castpd_si512 (y), _mm512_set1_epi64 (kHalfFloatUlp));
        return _mm512_castsi512_pd (_mm512_and_si512 (bits, _mm512_set1_epi64 (kFloatMantissa)));
    }

    static constexpr int kPairWidth = 8;
    static constexpr int kQuadWidth = 8;

    // Each segment's output moves up one segment and the new input comes in below (one
    // two-source permute).
    static D8 enter (D8 carry, D2 in) noexcept
    {
        return _mm512_permutex2var_pd (carry, _mm512_setr_epi64 (8, 9, 0, 1, 2, 3, 4, 5), _mm512_zextpd128_pd512 (in));
    }
    static D8 enter (D8 carry, D4 in) noexcept
    {
        return _mm512_permutex2var_pd (carry, _mm512_setr_epi64 (8, 9, 10, 11, 0, 1, 2, 3), _mm512_zextpd256_pd512 (in));
    }
    // The top segment: the output of the group.
    static D2 leave (D8 carry, D2) noexcept { return _mm512_extractf64x2_pd (carry, 3); }
    static D4 leave (D8 carry, D4) noexcept { return _mm512_extractf64x4_pd (carry, 1); }

    // fresh in the segments whose bit is set in valid, old elsewhere.
    template <int G>
    static D8 keep (D8 old, D8 fresh, int valid) noexcept
    {
        static_assert (G == 2 || G == 4);
        unsigned lanes = 0;
        for (int h = 0; h < 8 / G; ++h)
            if ((valid >> h & 1) != 0)
                lanes |= ((1u << G) - 1) << (h * G);
        return _mm512_mask_blend_pd ((__mmask8) lanes, old, fresh);
    }
};
} // namespace
