#pragma once

// SSE2 vocabulary for the block kernels (every x86-64 processor has it). Only the kernel
// translation unit built for SSE2 includes it: the templates instantiated with this type never
// meet code built for another instruction set.
#include <emmintrin.h>

namespace
{
struct Sse2
{
    //==============================================================================
    // Four floats.
    using F = __m128;
    using I = __m128i;
    static constexpr int kFloatLanes = 4;

    static F load (const float* p) noexcept { return _mm_loadu_ps (p); }
    static void store (float* p, F v) noexcept { _mm_storeu_ps (p, v); }
    static F set (float x) noexcept { return _mm_set1_ps (x); }
    static F add (F a, F b) noexcept { return _mm_add_ps (a, b); }
    static F sub (F a, F b) noexcept { return _mm_sub_ps (a, b); }
    static F mul (F a, F b) noexcept { return _mm_mul_ps (a, b); }
    static F div (F a, F b) noexcept { return _mm_div_ps (a, b); }
    static F min (F a, F b) noexcept { return _mm_min_ps (a, b); }
    static F max (F a, F b) noexcept { return _mm_max_ps (a, b); }
    static F sqrt (F a) noexcept { return _mm_sqrt_ps (a); }
    // a * b + c; no fused form on this instruction set.
    static F mulAdd (F a, F b, F c) noexcept { return _mm_add_ps (_mm_mul_ps (a, b), c); }

    static F bitAnd (F a, F b) noexcept { return _mm_and_ps (a, b); }
    static F bitOr (F a, F b) noexcept { return _mm_or_ps (a, b); }
    static F bitAndNot (F a, F b) noexcept { return _mm_andnot_ps (a, b); } // ~a & b
    static F less (F a, F b) noexcept { return _mm_cmplt_ps (a, b); }
    static F greater (F a, F b) noexcept { return _mm_cmpgt_ps (a, b); }
    static F select (F mask, F a, F b) noexcept { return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b)); }
    static int bits (F mask) noexcept { return _mm_movemask_ps (mask); }
    static constexpr int kAllBits = 0xf;

    static I asInt (F v) noexcept { return _mm_castps_si128 (v); }
    static F asFloat (I v) noexcept { return _mm_castsi128_ps (v); }
    static I setInt (int x) noexcept { return _mm_set1_epi32 (x); }
    static I addInt (I a, I b) noexcept { return _mm_add_epi32 (a, b); }
    static I subInt (I a, I b) noexcept { return _mm_sub_epi32 (a, b); }
    static I andInt (I a, I b) noexcept { return _mm_and_si128 (a, b); }
    static I orInt (I a, I b) noexcept { return _mm_or_si128 (a, b); }
    static I shiftRight23 (I a) noexcept { return _mm_srli_epi32 (a, 23); }
    static I shiftLeft23 (I a) noexcept { return _mm_slli_epi32 (a, 23); }
    static I roundToInt (F a) noexcept { return _mm_cvtps_epi32 (a); } // to nearest, ties to even
    static F toFloat (I a) noexcept { return _mm_cvtepi32_ps (a); }

    //==============================================================================
    // Two doubles: one biquad stage of two cascades side by side.
    using D2 = __m128d;
    using F4 = __m128; // four narrowed floats

    static D2 set2 (double x) noexcept { return _mm_set1_pd (x); }
    static D2 load2 (const double* p) noexcept { return _mm_loadu_pd (p); }
    static void store2 (double* p, D2 v) noexcept { _mm_storeu_pd (p, v); }
    // The lanes [a, b], built in registers (a store of scalars read back as a vector stalls).
    static D2 make2 (double a, double b) noexcept { return _mm_setr_pd (a, b); }
    // The lanes [a, b] widened from float.
    static D2 widen2 (float a, float b) noexcept { return _mm_cvtps_pd (_mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b))); }
    // The lanes narrowed to float: [lane 0, lane 1, 0, 0].
    static __m128 narrow2 (D2 v) noexcept { return _mm_cvtpd_ps (v); }

    // One transposed-direct-form-II step in the very order of the plain per-sample code:
    // y = b0 x + z1; z1 = (b1 x - a1 y) + z2; z2 = b2 x - a2 y; y rounded to float.
    static D2 step2 (D2 x, D2 b0, D2 b1, D2 b2, D2 a1, D2 a2, D2& z1, D2& z2) noexcept
    {
        const D2 y = _mm_add_pd (_mm_mul_pd (b0, x), z1);
        z1 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (b1, x), _mm_mul_pd (a1, y)), z2);
        z2 = _mm_sub_pd (_mm_mul_pd (b2, x), _mm_mul_pd (a2, y));
        return _mm_cvtps_pd (_mm_cvtpd_ps (y));
    }

    //==============================================================================
    // Four doubles as two pairs.
    struct D4
    {
        D2 lo, hi;
    };

    static D4 set4 (double x) noexcept { return { _mm_set1_pd (x), _mm_set1_pd (x) }; }
    static D4 load4 (const double* p) noexcept { return { _mm_loadu_pd (p), _mm_loadu_pd (p + 2) }; }
    static D4 make4 (double a, double b, double c, double d) noexcept { return { make2 (a, b), make2 (c, d) }; }
    static void store4 (double* p, D4 v) noexcept
    {
        _mm_storeu_pd (p, v.lo);
        _mm_storeu_pd (p + 2, v.hi);
    }
    static D4 widen4 (float a, float b, float c, float d) noexcept { return { widen2 (a, b), widen2 (c, d) }; }
    static __m128 narrow4 (D4 v) noexcept { return _mm_movelh_ps (_mm_cvtpd_ps (v.lo), _mm_cvtpd_ps (v.hi)); }

    static D4 step4 (D4 x, D4 b0, D4 b1, D4 b2, D4 a1, D4 a2, D4& z1, D4& z2) noexcept
    {
        return { step2 (x.lo, b0.lo, b1.lo, b2.lo, a1.lo, a2.lo, z1.lo, z2.lo),
                 step2 (x.hi, b0.hi, b1.hi, b2.hi, a1.hi, a2.hi, z1.hi, z2.hi) };
    }

    // Lanes for two cascades side by side, and for four.
    static constexpr int kPairWidth = 2;
    static constexpr int kQuadWidth = 4;
    // Steps of a one-segment cascade of W lanes run as one pass; a longer one runs as two.
    // Measured: two lanes run fastest in one pass even where their states spill; four lanes
    // (two registers each) of more than three steps are faster split in two.
    static constexpr int stepsInOnePass (int width) noexcept { return width == 2 ? 7 : 3; }

    //==============================================================================
    // The two branches of a half-band stage, four lanes each: lo the direct branch, hi the
    // delayed one.
    struct B
    {
        __m128 lo, hi;
    };

    static B loadB (const float* p) noexcept { return { _mm_loadu_ps (p), _mm_loadu_ps (p + 4) }; }
    static void storeB (float* p, B v) noexcept
    {
        _mm_storeu_ps (p, v.lo);
        _mm_storeu_ps (p + 4, v.hi);
    }
    static B zeroB() noexcept { return { _mm_setzero_ps(), _mm_setzero_ps() }; }
    static B mulB (B a, B b) noexcept { return { _mm_mul_ps (a.lo, b.lo), _mm_mul_ps (a.hi, b.hi) }; }
    static B addB (B a, B b) noexcept { return { _mm_add_ps (a.lo, b.lo), _mm_add_ps (a.hi, b.hi) }; }
    static B subB (B a, B b) noexcept { return { _mm_sub_ps (a.lo, b.lo), _mm_sub_ps (a.hi, b.hi) }; }
    static B entryB (float x) noexcept { return { _mm_set_ss (x), _mm_set_ss (x) }; }
    static B entryB (float a, float b) noexcept { return { _mm_set_ss (a), _mm_set_ss (b) }; }
    // Each branch moved up one lane, the entries coming in at lane 0.
    static B feedB (B outs, B entries) noexcept
    {
        return { _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (outs.lo), 4)), entries.lo),
                 _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (outs.hi), 4)), entries.hi) };
    }
    // fresh where lane k of a branch holds a sample (0 <= t - k < n), old elsewhere.
    static B keepB (B old, B fresh, int t, int n) noexcept
    {
        const __m128 at = _mm_sub_ps (_mm_set1_ps ((float) t), _mm_setr_ps (0, 1, 2, 3));
        const __m128 valid = _mm_and_ps (_mm_cmpge_ps (at, _mm_setzero_ps()), _mm_cmplt_ps (at, _mm_set1_ps ((float) n)));
        auto pick = [valid] (__m128 o, __m128 f) { return _mm_or_ps (_mm_and_ps (valid, f), _mm_andnot_ps (valid, o)); };
        return { pick (old.lo, fresh.lo), pick (old.hi, fresh.hi) };
    }

    // Lane k of four narrowed floats.
    template <int k>
    static float lane (__m128 v) noexcept
    {
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (k, k, k, k)));
    }
};
} // namespace
