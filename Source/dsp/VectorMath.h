#pragma once

#include "dsp/ClipperFits.h"

// Single-precision elementary functions on SIMD vectors, for the block kernels: log2, exp2,
// log10, exp10 and tanh to within a few units in the last place of the library functions, and
// the two clippers of the amp and grind channels built from them. S is an instruction-set
// vocabulary (SimdSse2.h, SimdAvx2.h); each kernel translation unit instantiates its own copy.
// Polynomials after Cephes (S. L. Moshier); the clippers' own are ClipperFits.h's.
namespace vxb::vmath
{
template <class S>
struct VectorMath
{
    using F = typename S::F;
    using I = typename S::I;

    static constexpr float kSmallestNormal = 1.17549435e-38f;
    static constexpr float kSqrt2 = 1.41421356f;
    static constexpr float kLog2E = 1.44269502f;
    static constexpr float kLog2Of10 = 3.32192802f;
    static constexpr float kLog10Of2 = 0.30102999f;
    // log10(2) split so that n * kLog10Of2High is exact for the exponents that occur.
    static constexpr float kLog10Of2High = 0.301025390625f;
    static constexpr float kLog10Of2Low = 4.6050390665e-06f;

    static F abs (F x) noexcept { return S::bitAndNot (S::set (-0.0f), x); }
    static F signOf (F x) noexcept { return S::bitAnd (S::set (-0.0f), x); }
    static F withSign (F magnitude, F sign) noexcept { return S::bitOr (magnitude, sign); }

    // log2 for positive normal x (smaller values count as the smallest normal).
    static F log2 (F x) noexcept
    {
        x = S::max (x, S::set (kSmallestNormal));
        const I bits = S::asInt (x);
        const I exponent = S::subInt (S::shiftRight23 (bits), S::setInt (127));
        F m = S::asFloat (S::orInt (S::andInt (bits, S::setInt (0x007fffff)), S::setInt (0x3f800000))); // [1, 2)

        // Mantissa to [sqrt(1/2), sqrt(2)) so that ln(m) is small on both sides of 0.
        const F high = S::greater (m, S::set (kSqrt2));
        m = S::select (high, S::mul (m, S::set (0.5f)), m);
        const F e = S::add (S::toFloat (exponent), S::bitAnd (high, S::set (1.0f)));

        const F f = S::sub (m, S::set (1.0f));
        const F z = S::mul (f, f);
        F y = S::set (7.0376836292e-2f);
        y = S::mulAdd (y, f, S::set (-1.1514610310e-1f));
        y = S::mulAdd (y, f, S::set (1.1676998740e-1f));
        y = S::mulAdd (y, f, S::set (-1.2420140846e-1f));
        y = S::mulAdd (y, f, S::set (1.4249322787e-1f));
        y = S::mulAdd (y, f, S::set (-1.6668057665e-1f));
        y = S::mulAdd (y, f, S::set (2.0000714765e-1f));
        y = S::mulAdd (y, f, S::set (-2.4999993993e-1f));
        y = S::mulAdd (y, f, S::set (3.3333331174e-1f));
        y = S::mul (S::mul (y, f), z);
        y = S::mulAdd (z, S::set (-0.5f), y);
        const F lnM = S::add (f, y);
        return S::mulAdd (lnM, S::set (kLog2E), e);
    }

    // 2^x for x in [-126, 127] (clamped there).
    static F exp2 (F x) noexcept
    {
        x = S::min (S::max (x, S::set (-126.0f)), S::set (127.0f));
        const I n = S::roundToInt (x);
        const F f = S::sub (x, S::toFloat (n)); // [-1/2, 1/2]
        return S::mul (exp2Fraction (f), scaleFor (n));
    }

    static F log10 (F x) noexcept { return S::mul (log2 (x), S::set (kLog10Of2)); }

    // 10^x for x in about [-37, 37], reduced by whole powers of two so that the rounding of
    // x * log2(10) does not grow with |x|.
    static F exp10 (F x) noexcept
    {
        x = S::min (S::max (x, S::set (-37.0f)), S::set (37.0f));
        const I n = S::roundToInt (S::mul (x, S::set (kLog2Of10)));
        const F nf = S::toFloat (n);
        F r = S::sub (x, S::mul (nf, S::set (kLog10Of2High)));
        r = S::sub (r, S::mul (nf, S::set (kLog10Of2Low)));
        return S::mul (exp2Fraction (S::mul (r, S::set (kLog2Of10))), scaleFor (n));
    }

    // tanh as a rational function, within 3e-8 of it (plus rounding); beyond |x| = 7.9 it is
    // held there, within 3e-7 of +-1. (Coefficients after Eigen's single-precision tanh.)
    static F tanh (F x) noexcept
    {
        constexpr float limit = 7.90531110763549805f;
        x = S::min (S::max (x, S::set (-limit)), S::set (limit));
        const F x2 = S::mul (x, x);
        const F p = S::mul (x, polynomial (x2, kTanhNumerator));
        return S::div (p, polynomial (x2, kTanhDenominator));
    }

    // The amp channel's clipper u / (|u|^p + 1)^(1/p). Where |u|^p is below 2^-25 the sum
    // rounds to 1 and the result is u itself; where it is above 2^25 the result is +-1: whole
    // vectors inside either region skip the arithmetic, which leaves those samples exact.
    static F ampClip (F u, float p, float inverseP) noexcept
    {
        if (p != clipper::kAmpExponent || inverseP != 1.0f / clipper::kAmpExponent)
            return powerClip (u, p, inverseP);

        const F a = abs (u);
        const F linear = S::less (a, S::set (fits::kAmpLinearBelow));
        const F saturated = S::greater (a, S::set (fits::kAmpSaturatedAbove));
        const F unit = withSign (S::set (1.0f), signOf (u));
        if (S::bits (S::bitOr (linear, saturated)) == S::kAllBits)
            return S::select (linear, u, unit);

        // The same curve as sign (u) min (|u|, 1) (1 + y)^(-1/p) with y = min (|u|, 1/|u|)^p,
        // which stays in [0, 1]: there polynomials are accurate to a few units in the last
        // place, and 1 + y G (y) is exactly 1 wherever the plain form rounds its sum to 1.
        const F m = S::min (a, S::div (S::set (1.0f), a));
        const F m2 = S::mul (m, m);
        const F m4 = S::mul (m2, m2);
        const F m8 = S::mul (m4, m4);
        const F m19 = S::mul (S::mul (S::mul (m8, m8), m2), m);
        const F y = S::mul (m19, polynomial (S::max (m, S::set (fits::kAmpFractionalPowerFrom)), fits::kAmpFractionalPower));
        const F knee = S::mulAdd (y, polynomial (y, fits::kAmpKnee), S::set (1.0f));
        return withSign (S::mul (S::min (a, S::set (1.0f)), knee), signOf (u));
    }

    // The grind channel's asymmetric clipper: u / (u^2.5 + 1)^0.4 above zero, 0.8 tanh(1.25 u)
    // below. Vectors of one sign skip the other side.
    static F grindClip (F u) noexcept
    {
        const F positive = S::greater (u, S::set (0.0f));
        const int sides = S::bits (positive);

        F above = S::set (0.0f), below = S::set (0.0f);
        if (sides != 0)
        {
            // As min (u, 1) (1 + y)^-0.4 with y = min (u, 1/u)^2.5 in [0, 1] (lanes at or
            // below zero make NaN here and take the other side).
            const F m = S::min (u, S::div (S::set (1.0f), u));
            const F y = S::mul (S::mul (m, m), S::sqrt (m));
            above = S::mul (S::min (u, S::set (1.0f)), S::mulAdd (y, polynomial (y, fits::kGrindKnee), S::set (1.0f)));
        }
        if (sides != S::kAllBits)
            below = S::mul (S::set (clipper::kGrindNegativeScale), tanh (S::mul (S::set (clipper::kGrindNegativeSlope), u)));
        return S::select (positive, above, below);
    }

private:
    // Horner's scheme, coefficients from the highest power down.
    template <int N>
    static F polynomial (F x, const float (&c)[N]) noexcept
    {
        F r = S::set (c[0]);
        for (int k = 1; k < N; ++k)
            r = S::mulAdd (r, x, S::set (c[k]));
        return r;
    }

    // u / (|u|^p + 1)^(1/p) through logarithms and powers, for any exponent; u itself where
    // |u|^p is below 2^-25 and +-1 where it is above 2^25.
    static F powerClip (F u, float p, float inverseP) noexcept
    {
        const F t = S::mul (S::set (p), log2 (abs (u))); // log2 |u|^p
        const F sum = S::add (exp2 (t), S::set (1.0f));
        const F knee = S::div (u, exp2 (S::mul (S::set (inverseP), log2 (sum))));
        const F unit = withSign (S::set (1.0f), signOf (u));
        return S::select (S::less (t, S::set (-25.0f)), u, S::select (S::greater (t, S::set (25.0f)), unit, knee));
    }

    // tanh (x) = x N (x^2) / D (x^2) on [-7.9, 7.9].
    static constexpr float kTanhNumerator[] = { -2.76076847742355e-16f, 2.00018790482477e-13f, -8.60467152213735e-11f,
                                                5.12229709037114e-08f, 1.48572235717979e-05f, 6.37261928875436e-04f,
                                                4.89352455891786e-03f };
    static constexpr float kTanhDenominator[] = { 1.19825839466702e-06f, 1.18534705686654e-04f, 2.26843463243900e-03f,
                                                  4.89352518554385e-03f };

    // 2^f for f in [-1/2, 1/2].
    static F exp2Fraction (F f) noexcept
    {
        F p = S::set (1.535336188319500e-4f);
        p = S::mulAdd (p, f, S::set (1.339887440266574e-3f));
        p = S::mulAdd (p, f, S::set (9.618437357674640e-3f));
        p = S::mulAdd (p, f, S::set (5.550332471162809e-2f));
        p = S::mulAdd (p, f, S::set (2.402264791363012e-1f));
        p = S::mulAdd (p, f, S::set (6.931472028550421e-1f));
        return S::mulAdd (p, f, S::set (1.0f));
    }

    // 2^n for n in [-126, 127].
    static F scaleFor (I n) noexcept { return S::asFloat (S::shiftLeft23 (S::addInt (n, S::setInt (127)))); }
};
} // namespace vxb::vmath
