#pragma once

// NEON vocabulary for the block kernels (every aarch64 processor has it), with the interface of
// SimdSse2.h so that the same templates instantiate for it. Only the kernel translation unit
// built for aarch64 includes it.
#include <arm_neon.h>

namespace
{
struct Neon
{
    //==============================================================================
    // Four floats. Masks are floats too (all bits set or clear per lane), as on x86.
    using F = float32x4_t;
    using I = int32x4_t;
    static constexpr int kFloatLanes = 4;

    static F load (const float* p) noexcept { return vld1q_f32 (p); }
    static void store (float* p, F v) noexcept { vst1q_f32 (p, v); }
    static F set (float x) noexcept { return vdupq_n_f32 (x); }
    static F add (F a, F b) noexcept { return vaddq_f32 (a, b); }
    static F sub (F a, F b) noexcept { return vsubq_f32 (a, b); }
    static F mul (F a, F b) noexcept { return vmulq_f32 (a, b); }
    static F div (F a, F b) noexcept { return vdivq_f32 (a, b); }
    // x86's min and max: b wherever a < b (or a > b) does not hold, a NaN lane included, so
    // clamps turn a NaN into the bound just as the x86 kernels do.
    static F min (F a, F b) noexcept { return vbslq_f32 (vcltq_f32 (a, b), a, b); }
    static F max (F a, F b) noexcept { return vbslq_f32 (vcgtq_f32 (a, b), a, b); }
    static F sqrt (F a) noexcept { return vsqrtq_f32 (a); }
    static F mulAdd (F a, F b, F c) noexcept { return vfmaq_f32 (c, a, b); }

    static F bitAnd (F a, F b) noexcept { return fromBits (vandq_u32 (bitsOf (a), bitsOf (b))); }
    static F bitOr (F a, F b) noexcept { return fromBits (vorrq_u32 (bitsOf (a), bitsOf (b))); }
    static F bitAndNot (F a, F b) noexcept { return fromBits (vbicq_u32 (bitsOf (b), bitsOf (a))); } // ~a & b
    static F less (F a, F b) noexcept { return fromBits (vcltq_f32 (a, b)); }
    static F greater (F a, F b) noexcept { return fromBits (vcgtq_f32 (a, b)); }
    static F select (F mask, F a, F b) noexcept { return vbslq_f32 (bitsOf (mask), a, b); }
    // Bit k set where lane k of the mask is.
    static int bits (F mask) noexcept
    {
        const uint32x4_t weights = { 1, 2, 4, 8 };
        return (int) vaddvq_u32 (vandq_u32 (bitsOf (mask), weights));
    }
    static constexpr int kAllBits = 0xf;

    static I asInt (F v) noexcept { return vreinterpretq_s32_f32 (v); }
    static F asFloat (I v) noexcept { return vreinterpretq_f32_s32 (v); }
    static I setInt (int x) noexcept { return vdupq_n_s32 (x); }
    static I addInt (I a, I b) noexcept { return vaddq_s32 (a, b); }
    static I subInt (I a, I b) noexcept { return vsubq_s32 (a, b); }
    static I andInt (I a, I b) noexcept { return vandq_s32 (a, b); }
    static I orInt (I a, I b) noexcept { return vorrq_s32 (a, b); }
    static I shiftRight23 (I a) noexcept { return vreinterpretq_s32_u32 (vshrq_n_u32 (vreinterpretq_u32_s32 (a), 23)); } // logical
    static I shiftLeft23 (I a) noexcept { return vshlq_n_s32 (a, 23); }
    static I roundToInt (F a) noexcept { return vcvtnq_s32_f32 (a); } // to nearest, ties to even
    static F toFloat (I a) noexcept { return vcvtq_f32_s32 (a); }

    //==============================================================================
    // Two doubles: one biquad stage of two cascades side by side.
    using D2 = float64x2_t;
    using F4 = float32x4_t; // four narrowed floats

    static D2 set2 (double x) noexcept { return vdupq_n_f64 (x); }
    static D2 load2 (const double* p) noexcept { return vld1q_f64 (p); }
    static void store2 (double* p, D2 v) noexcept { vst1q_f64 (p, v); }
    static D2 make2 (double a, double b) noexcept { return vsetq_lane_f64 (b, vdupq_n_f64 (a), 1); }
    // The lanes [a, b] widened from float.
    static D2 widen2 (float a, float b) noexcept { return vcvt_f64_f32 (vset_lane_f32 (b, vdup_n_f32 (a), 1)); }
    // The lanes narrowed to float: [lane 0, lane 1, 0, 0].
    static F narrow2 (D2 v) noexcept { return vcombine_f32 (vcvt_f32_f64 (v), vdup_n_f32 (0.0f)); }

    // Transposed direct form II with fused steps, as on AVX2: z1 = (b1 x + z2) - a1 y keeps the
    // recursion z1 -> y -> z1 two fused operations long. y is rounded to float as the plain
    // code rounds it (to nearest, ties to even).
    static D2 step2 (D2 x, D2 b0, D2 b1, D2 b2, D2 a1, D2 a2, D2& z1, D2& z2) noexcept
    {
        const D2 y = vfmaq_f64 (z1, b0, x);
        z1 = vfmsq_f64 (vfmaq_f64 (z2, b1, x), a1, y);
        z2 = vfmsq_f64 (vmulq_f64 (b2, x), a2, y);
        return vcvt_f64_f32 (vcvt_f32_f64 (y));
    }

    //==============================================================================
    // Four doubles as two pairs.
    struct D4
    {
        D2 lo, hi;
    };

    static D4 set4 (double x) noexcept { return { vdupq_n_f64 (x), vdupq_n_f64 (x) }; }
    static D4 load4 (const double* p) noexcept { return { vld1q_f64 (p), vld1q_f64 (p + 2) }; }
    static D4 make4 (double a, double b, double c, double d) noexcept { return { make2 (a, b), make2 (c, d) }; }
    static void store4 (double* p, D4 v) noexcept
    {
        vst1q_f64 (p, v.lo);
        vst1q_f64 (p + 2, v.hi);
    }
    static D4 widen4 (float a, float b, float c, float d) noexcept { return { widen2 (a, b), widen2 (c, d) }; }
    static F narrow4 (D4 v) noexcept { return vcombine_f32 (vcvt_f32_f64 (v.lo), vcvt_f32_f64 (v.hi)); }

    static D4 step4 (D4 x, D4 b0, D4 b1, D4 b2, D4 a1, D4 a2, D4& z1, D4& z2) noexcept
    {
        return { step2 (x.lo, b0.lo, b1.lo, b2.lo, a1.lo, a2.lo, z1.lo, z2.lo),
                 step2 (x.hi, b0.hi, b1.hi, b2.hi, a1.hi, a2.hi, z1.hi, z2.hi) };
    }

    // Lanes for two cascades side by side, and for four.
    static constexpr int kPairWidth = 2;
    static constexpr int kQuadWidth = 4;
    // Steps of a one-segment cascade of W lanes run as one pass; a longer one runs as two.
    // 32 registers, two for four doubles: each step holds two states and a carry.
    static constexpr int stepsInOnePass (int width) noexcept { return width == 2 ? 7 : 4; }

    //==============================================================================
    // The two branches of a half-band stage, four lanes each: lo the direct branch, hi the
    // delayed one. Each operation rounds on its own (this file is built without contraction),
    // so every lane computes what the per-sample code does, to the bit.
    struct B
    {
        F lo, hi;
    };

    static B loadB (const float* p) noexcept { return { vld1q_f32 (p), vld1q_f32 (p + 4) }; }
    static void storeB (float* p, B v) noexcept
    {
        vst1q_f32 (p, v.lo);
        vst1q_f32 (p + 4, v.hi);
    }
    static B zeroB() noexcept { return { vdupq_n_f32 (0.0f), vdupq_n_f32 (0.0f) }; }
    static B mulB (B a, B b) noexcept { return { vmulq_f32 (a.lo, b.lo), vmulq_f32 (a.hi, b.hi) }; }
    static B addB (B a, B b) noexcept { return { vaddq_f32 (a.lo, b.lo), vaddq_f32 (a.hi, b.hi) }; }
    static B subB (B a, B b) noexcept { return { vsubq_f32 (a.lo, b.lo), vsubq_f32 (a.hi, b.hi) }; }
    // Entries in every lane; feedB takes lane 3's.
    static B entryB (float x) noexcept { return { vdupq_n_f32 (x), vdupq_n_f32 (x) }; }
    static B entryB (float a, float b) noexcept { return { vdupq_n_f32 (a), vdupq_n_f32 (b) }; }
    // Each branch moved up one lane, the entries coming in at lane 0.
    static B feedB (B outs, B entries) noexcept
    {
        return { vextq_f32 (entries.lo, outs.lo, 3), vextq_f32 (entries.hi, outs.hi, 3) };
    }
    // fresh where lane k of a branch holds a sample (0 <= t - k < n), old elsewhere.
    static B keepB (B old, B fresh, int t, int n) noexcept
    {
        const int32x4_t k = { 0, 1, 2, 3 };
        const int32x4_t at = vsubq_s32 (vdupq_n_s32 (t), k);
        const uint32x4_t valid = vandq_u32 (vcgeq_s32 (at, vdupq_n_s32 (0)), vcltq_s32 (at, vdupq_n_s32 (n)));
        return { vbslq_f32 (valid, fresh.lo, old.lo), vbslq_f32 (valid, fresh.hi, old.hi) };
    }

    // Lane k of four narrowed floats.
    template <int k>
    static float lane (F v) noexcept
    {
        return vgetq_lane_f32 (v, k);
    }

private:
    static uint32x4_t bitsOf (F v) noexcept { return vreinterpretq_u32_f32 (v); }
    static F fromBits (uint32x4_t v) noexcept { return vreinterpretq_f32_u32 (v); }
};
} // namespace
