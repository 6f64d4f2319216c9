#pragma once

// AVX2 + FMA vocabulary for the block kernels. Included only by the translation units built
// with -mavx2 -mfma (and the one that adds AVX-512), which are reached only after a run-time
// check that the processor has what they were built for.
#include <immintrin.h>

namespace
{
struct Avx2
{
    //==============================================================================
    // Eight floats.
    using F = __m256;
    using I = __m256i;
    static constexpr int kFloatLanes = 8;

    static F load (const float* p) noexcept { return _mm256_loadu_ps (p); }
    static void store (float* p, F v) noexcept { _mm256_storeu_ps (p, v); }
    static F set (float x) noexcept { return _mm256_set1_ps (x); }
    static F add (F a, F b) noexcept { return _mm256_add_ps (a, b); }
    static F sub (F a, F b) noexcept { return _mm256_sub_ps (a, b); }
    static F mul (F a, F b) noexcept { return _mm256_mul_ps (a, b); }
    static F div (F a, F b) noexcept { return _mm256_div_ps (a, b); }
    static F min (F a, F b) noexcept { return _mm256_min_ps (a, b); }
    static F max (F a, F b) noexcept { return _mm256_max_ps (a, b); }
    static F sqrt (F a) noexcept { return _mm256_sqrt_ps (a); }
    static F mulAdd (F a, F b, F c) noexcept { return _mm256_fmadd_ps (a, b, c); }

    static F bitAnd (F a, F b) noexcept { return _mm256_and_ps (a, b); }
    static F bitOr (F a, F b) noexcept { return _mm256_or_ps (a, b); }
    static F bitAndNot (F a, F b) noexcept { return _mm256_andnot_ps (a, b); } // ~a & b
    static F less (F a, F b) noexcept { return _mm256_cmp_ps (a, b, _CMP_LT_OQ); }
    static F greater (F a, F b) noexcept { return _mm256_cmp_ps (a, b, _CMP_GT_OQ); }
    static F select (F mask, F a, F b) noexcept { return _mm256_blendv_ps (b, a, mask); }
    static int bits (F mask) noexcept { return _mm256_movemask_ps (mask); }
    static constexpr int kAllBits = 0xff;

    static I asInt (F v) noexcept { return _mm256_castps_si256 (v); }
    static F asFloat (I v) noexcept { return _mm256_castsi256_ps (v); }
    static I setInt (int x) noexcept { return _mm256_set1_epi32 (x); }
    static I addInt (I a, I b) noexcept { return _mm256_add_epi32 (a, b); }
    static I subInt (I a, I b) noexcept { return _mm256_sub_epi32 (a, b); }
    static I andInt (I a, I b) noexcept { return _mm256_and_si256 (a, b); }
    static I orInt (I a, I b) noexcept { return _mm256_or_si256 (a, b); }
    static I shiftRight23 (I a) noexcept { return _mm256_srli_epi32 (a, 23); }
    static I shiftLeft23 (I a) noexcept { return _mm256_slli_epi32 (a, 23); }
    static I roundToInt (F a) noexcept { return _mm256_cvtps_epi32 (a); } // to nearest, ties to even
    static F toFloat (I a) noexcept { return _mm256_cvtepi32_ps (a); }

    //==============================================================================
    // Two doubles: one biquad stage of two cascades side by side.
    using D2 = __m128d;
    using F4 = __m128; // four narrowed floats

    static D2 set2 (double x) noexcept { return _mm_set1_pd (x); }
    static D2 load2 (const double* p) noexcept { return _mm_loadu_pd (p); }
    static void store2 (double* p, D2 v) noexcept { _mm_storeu_pd (p, v); }
    static D2 make2 (double a, double b) noexcept { return _mm_setr_pd (a, b); }
    static D2 widen2 (float a, float b) noexcept { return _mm_cvtps_pd (_mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b))); }
    static __m128 narrow2 (D2 v) noexcept { return _mm_cvtpd_ps (v); }

    // Transposed direct form II with fused steps: z1 = (b1 x + z2) - a1 y keeps the recursion
    // z1 -> y -> z1 two fused operations long. Rounding differs from the plain form only in
    // the last bits of the double state.
    static D2 step2 (D2 x, D2 b0, D2 b1, D2 b2, D2 a1, D2 a2, D2& z1, D2& z2) noexcept
    {
        const D2 y = _mm_fmadd_pd (b0, x, z1);
        z1 = _mm_fnmadd_pd (a1, y, _mm_fmadd_pd (b1, x, z2));
        z2 = _mm_fnmadd_pd (a2, y, _mm_mul_pd (b2, x));
        return toFloatPrecision (y);
    }

    // A double rounded to the nearest float value (halves away from zero), kept as a double:
    // two integer operations on the bit pattern instead of a slow round trip through float.
    // For the samples here (normal floats, no exact halves in practice) the same as
    // (double) (float) y.
    static D2 toFloatPrecision (D2 y) noexcept
    {
        const __m128i bits = _mm_add_epi64 (_mm_castpd_si128 (y), _mm_set1_epi64x (kHalfFloatUlp));
        return _mm_castsi128_pd (_mm_and_si128 (bits, _mm_set1_epi64x (kFloatMantissa)));
    }
    static constexpr long long kHalfFloatUlp = 1LL << 28;           // half of the lowest kept bit
    static constexpr long long kFloatMantissa = ~((1LL << 29) - 1); // sign, exponent, 23 mantissa bits

    //==============================================================================
    // Four doubles.
    using D4 = __m256d;

    static D4 set4 (double x) noexcept { return _mm256_set1_pd (x); }
    static D4 load4 (const double* p) noexcept { return _mm256_loadu_pd (p); }
    static D4 make4 (double a, double b, double c, double d) noexcept { return _mm256_setr_pd (a, b, c, d); }
    static void store4 (double* p, D4 v) noexcept { _mm256_storeu_pd (p, v); }
    static D4 widen4 (float a, float b, float c, float d) noexcept
    {
        const __m128 ab = _mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b));
        const __m128 cd = _mm_unpacklo_ps (_mm_set_ss (c), _mm_set_ss (d));
        return _mm256_cvtps_pd (_mm_movelh_ps (ab, cd));
    }
    static __m128 narrow4 (D4 v) noexcept { return _mm256_cvtpd_ps (v); }

    static D4 step4 (D4 x, D4 b0, D4 b1, D4 b2, D4 a1, D4 a2, D4& z1, D4& z2) noexcept
    {
        const D4 y = _mm256_fmadd_pd (b0, x, z1);
        z1 = _mm256_fnmadd_pd (a1, y, _mm256_fmadd_pd (b1, x, z2));
        z2 = _mm256_fnmadd_pd (a2, y, _mm256_mul_pd (b2, x));
        const __m256i bits = _mm256_add_epi64 (_mm256_castpd_si256 (y), _mm256_set1_epi64x (kHalfFloatUlp));
        return _mm256_castsi256_pd (_mm256_and_si256 (bits, _mm256_set1_epi64x (kFloatMantissa)));
    }

    // Lanes for two cascades side by side (a pair runs as the two halves of D4: the upper
    // half takes the second half of each cascade), and for four.
    static constexpr int kPairWidth = 4;
    static constexpr int kQuadWidth = 4;
    // Steps of a one-segment cascade of W lanes run as one pass; a longer one runs as two.
    // Measured: with sixteen registers, seven steps spill their states and four do not; five
    // run faster split in two as well.
    static constexpr int stepsInOnePass (int) noexcept { return 4; }

    // The lower half's output moves up and the new input comes in below.
    static D4 enter (D4 carry, D2 in) noexcept { return _mm256_insertf128_pd (_mm256_castpd128_pd256 (in), _mm256_castpd256_pd128 (carry), 1); }
    // The upper half: the output of a pair.
    static D2 leave (D4 carry, D2) noexcept { return _mm256_extractf128_pd (carry, 1); }
    // fresh in the halves whose bit is set in valid, old elsewhere.
    template <int G>
    static D4 keep (D4 old, D4 fresh, int valid) noexcept
    {
        static_assert (G == 2);
        switch (valid)
        {
            case 1: return _mm256_blend_pd (old, fresh, 0x3);
            case 2: return _mm256_blend_pd (old, fresh, 0xc);
            case 3: return fresh;
            default: return old;
        }
    }

    //==============================================================================
    // Eight floats as the two branches of a half-band stage, four lanes each (lanes 0-3 the
    // direct branch, 4-7 the delayed one).
    using B = __m256;

    static B loadB (const float* p) noexcept { return _mm256_loadu_ps (p); }
    static void storeB (float* p, B v) noexcept { _mm256_storeu_ps (p, v); }
    static B zeroB() noexcept { return _mm256_setzero_ps(); }
    static B mulB (B a, B b) noexcept { return _mm256_mul_ps (a, b); }
    static B addB (B a, B b) noexcept { return _mm256_add_ps (a, b); }
    static B subB (B a, B b) noexcept { return _mm256_sub_ps (a, b); }
    // x at the entry of both branches, and a at the direct one's and b at the delayed one's.
    static B entryB (float x) noexcept { return _mm256_set1_ps (x); }
    static B entryB (float a, float b) noexcept { return _mm256_set_m128 (_mm_set1_ps (b), _mm_set1_ps (a)); }
    // Each branch moved up one lane (a section takes what the one before it made), the
    // entries coming in at lanes 0 and 4.
    static B feedB (B outs, B entries) noexcept
    {
        const B up = _mm256_castsi256_ps (_mm256_slli_si256 (_mm256_castps_si256 (outs), 4));
        return _mm256_blend_ps (up, entries, 0x11);
    }
    // fresh where lane k of a branch holds a sample (0 <= t - k < n), old elsewhere.
    static B keepB (B old, B fresh, int t, int n) noexcept
    {
        const __m256 at = _mm256_sub_ps (_mm256_set1_ps ((float) t), _mm256_setr_ps (0, 1, 2, 3, 0, 1, 2, 3));
        const __m256 valid = _mm256_and_ps (_mm256_cmp_ps (at, _mm256_setzero_ps(), _CMP_GE_OQ),
                                            _mm256_cmp_ps (at, _mm256_set1_ps ((float) n), _CMP_LT_OQ));
        return _mm256_blendv_ps (old, fresh, valid);
    }

    template <int k>
    static float lane (__m128 v) noexcept
    {
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (k, k, k, k)));
    }
};
} // namespace
