#pragma once

// Single-precision elementary functions on SIMD vectors, for the block kernels: log2, exp2,
// log10, exp10 and tanh to within a few units in the last place of the library functions, and
// the two clippers of the amp and grind channels built from them. S is an instruction-set
// vocabulary (SimdSse2.h, SimdAvx2.h); each kernel translation unit instantiates its own copy.
// Polynomials after Cephes (S. L. Moshier).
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

    static F tanh (F x) noexcept
    {
        const F ax = abs (x);

        // Near zero an odd polynomial keeps the relative accuracy.
        const F z = S::mul (x, x);
        F p = S::set (-5.70498872745e-3f);
        p = S::mulAdd (p, z, S::set (2.06390887954e-2f));
        p = S::mulAdd (p, z, S::set (-5.37397155531e-2f));
        p = S::mulAdd (p, z, S::set (1.33314422036e-1f));
        p = S::mulAdd (p, z, S::set (-3.33332819422e-1f));
        const F nearZero = S::mulAdd (S::mul (p, z), x, x);

        // Elsewhere 1 - 2 / (e^2|x| + 1); past |x| = 20 that is 1 in float.
        const F e = exp2 (S::mul (S::min (ax, S::set (20.0f)), S::set (2.0f * kLog2E)));
        const F away = S::sub (S::set (1.0f), S::div (S::set (2.0f), S::add (e, S::set (1.0f))));
        return S::select (S::less (ax, S::set (0.625f)), nearZero, withSign (away, signOf (x)));
    }

    // The amp channel's clipper u / (|u|^p + 1)^(1/p). Where |u|^p is below 2^-25 the sum
    // rounds to 1 and the result is u itself; above 2^25 it rounds to |u|^p and the result is
    // +-1: whole vectors inside either region skip the powers.
    static F ampClip (F u, float p, float inverseP) noexcept
    {
        const F a = abs (u);
        const F t = S::mul (S::set (p), log2 (a)); // log2 |u|^p
        const F linear = S::less (t, S::set (-25.0f));
        const F saturated = S::greater (t, S::set (25.0f));
        const F unit = withSign (S::set (1.0f), signOf (u));
        if (S::bits (S::bitOr (linear, saturated)) == S::kAllBits)
            return S::select (linear, u, unit);

        const F sum = S::add (exp2 (t), S::set (1.0f));
        const F knee = S::div (u, exp2 (S::mul (S::set (inverseP), log2 (sum))));
        return S::select (linear, u, S::select (saturated, unit, knee));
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
            // Past 2^40 the curve is 1 to float precision; the clamp keeps u^2.5 finite.
            const F a = S::min (S::max (u, S::set (kSmallestNormal)), S::set (1099511627776.0f));
            const F powered = S::mul (S::mul (a, a), S::sqrt (a)); // u^2.5
            above = S::div (a, exp2 (S::mul (S::set (0.4f), log2 (S::add (powered, S::set (1.0f))))));
        }
        if (sides != S::kAllBits)
            below = S::mul (S::set (0.8f), tanh (S::mul (S::set (1.25f), u)));
        return S::select (positive, above, below);
    }

private:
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
