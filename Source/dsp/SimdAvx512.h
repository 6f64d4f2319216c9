#pragma once

// AVX-512 vocabulary for the block kernels: AVX2's, plus eight doubles to a vector for the
// biquad cascades (a pair of cascades in four segments, a quad in two). Included only by the
// translation unit built with -mavx512f -mavx512vl -mavx512dq, which is reached only after a
// run-time check that the processor has them.
#include "dsp/SimdAvx2.h"

namespace
{
struct Avx512 : Avx2
{
    using D8 = __m512d;

    static constexpr int kPairWidth = 8;
    static constexpr int kQuadWidth = 8;

    static D8 load8 (const double* p) noexcept { return _mm512_loadu_pd (p); }
    static void store8 (double* p, D8 v) noexcept { _mm512_storeu_pd (p, v); }

    static D8 step8 (D8 x, D8 b0, D8 b1, D8 b2, D8 a1, D8 a2, D8& z1, D8& z2) noexcept
    {
        const D8 y = _mm512_fmadd_pd (b0, x, z1);
        z1 = _mm512_fnmadd_pd (a1, y, _mm512_fmadd_pd (b1, x, z2));
        z2 = _mm512_fnmadd_pd (a2, y, _mm512_mul_pd (b2, x));
        const __m512i bits = _mm512_add_epi64 (_mm512_castpd_si512 (y), _mm512_set1_epi64 (kHalfFloatUlp));
        return _mm512_castsi512_pd (_mm512_and_si512 (bits, _mm512_set1_epi64 (kFloatMantissa)));
    }

    // (The zero-masked forms of these instructions, with every lane kept, spare GCC's
    // intrinsics a spurious warning about undefined vectors.)
    static constexpr __mmask8 kAll = 0xff;

    // Every segment's output moves up one segment and the new input comes in at the bottom.
    static D8 enter (D8 carry, D2 in) noexcept
    {
        return _mm512_castsi512_pd (_mm512_maskz_alignr_epi64 (kAll, _mm512_castpd_si512 (carry), _mm512_castpd_si512 (_mm512_maskz_broadcast_f64x2 (kAll, in)), 6));
    }
    static D8 enter (D8 carry, D4 in) noexcept
    {
        return _mm512_castsi512_pd (_mm512_maskz_alignr_epi64 (kAll, _mm512_castpd_si512 (carry), _mm512_castpd_si512 (_mm512_maskz_broadcast_f64x4 (kAll, in)), 4));
    }
    // The top segment: the group's output.
    static D2 leave (D8 carry, D2) noexcept { return _mm512_maskz_extractf64x2_pd (0x3, carry, 3); }
    static D4 leave (D8 carry, D4) noexcept { return _mm512_maskz_extractf64x4_pd (0xf, carry, 1); }

    // fresh in the segments (of G lanes) whose bit is set in valid, old elsewhere.
    template <int G>
    static D8 keep (D8 old, D8 fresh, int valid) noexcept
    {
        unsigned lanes = 0;
        for (int h = 0; h < 8 / G; ++h)
            if ((valid >> h) & 1)
                lanes |= ((1u << G) - 1u) << (h * G);
        return _mm512_mask_blend_pd (static_cast<__mmask8> (lanes), old, fresh);
    }
};
} // namespace
