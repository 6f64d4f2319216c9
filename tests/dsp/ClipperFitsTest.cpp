/*
 * Checks the polynomial clipper fits against the plain forms they approximate. Each Case pairs a
 * fit with a long double reference, a flag for relative error and its stated bound. One test
 * reruns clipfit::chebyshevFit and wants the same coefficients once rounded to float. The other
 * samples each fit on a dense grid and wants the worst error within 5 % of the bound.
 */
#include "dsp/ClipperFits.h"

#include "clipfit/ChebyshevFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

namespace
{
struct Case
{
    const char* name;
    const vxb::fits::Fit& fit;
    std::function<long double (long double)> plain;
    bool relative;
    double bound; // the error the fit's comment states
};

const Case* cases()
{
    const float p = vxb::clipper::kAmpExponent;
    // 1.0f / p is rounded to float before it is widened, so the reference uses that float
    // reciprocal, not the exact 1/p.
    const long double ampInverse = (long double) (1.0f / p), grindInverse = vxb::clipper::kGrindPositiveInverse;
    static const Case all[] = {
        { "amp fractional power", vxb::fits::kAmpFractionalPowerFit, [p] (long double m) { return clipfit::ampFractionalPower (m, p); },
          true, 1.7e-6 },
        { "amp knee", vxb::fits::kAmpKneeFit, [ampInverse] (long double y) { return clipfit::kneeOf (y, ampInverse); }, false, 8.6e-8 },
        { "grind knee", vxb::fits::kGrindKneeFit, [grindInverse] (long double y) { return clipfit::kneeOf (y, grindInverse); },
          false, 2.1e-7 },
    };
    return all;
}
// Must equal the number of entries in all, since the tests index cases() up to it.
constexpr int kNumCases = 3;

// Horner's rule with coefficients[0] as the highest power: for count 3 it gives (c0 x + c1) x +
// c2.
double evaluate (const vxb::fits::Fit& fit, double x)
{
    double r = fit.coefficients[0];
    for (int k = 1; k < fit.count; ++k)
        r = r * x + fit.coefficients[k];
    return r;
}
} // namespace

// The fits are what gravelo-clipfit computes from the plain forms, to the bit.
TEST (ClipperFits, AreWhatTheFittingProgramComputes)
{
    for (int c = 0; c < kNumCases; ++c)
    {
        const auto& k = cases()[c];
        const auto computed = clipfit::chebyshevFit (k.plain, k.fit.from, k.fit.to, k.fit.count);
        ASSERT_EQ ((int) computed.size(), k.fit.count) << k.name;
        for (int i = 0; i < k.fit.count; ++i)
            EXPECT_EQ ((float) computed[(size_t) i], k.fit.coefficients[i]) << k.name << ", coefficient " << i;
    }
}

// Over the whole interval each clipper reduces every input to, the fit stays within the error
// it claims of its plain form.
TEST (ClipperFits, HoldTheirErrorOverTheWholeInterval)
{
    constexpr int kPoints = 200001;
    for (int c = 0; c < kNumCases; ++c)
    {
        const auto& k = cases()[c];
        double worst = 0.0;
        for (int i = 0; i < kPoints; ++i)
        {
            // 200001 points, with both ends of [from, to] included.
            const double x = k.fit.from + (k.fit.to - k.fit.from) * i / (kPoints - 1);
            const double exact = (double) k.plain (x);
            const double error = std::abs (evaluate (k.fit, x) - exact) / (k.relative ? std::abs (exact) : 1.0);
            worst = std::max (worst, error);
        }
        std::cout << "[ measured ] " << k.name << ": worst " << (k.relative ? "relative " : "") << "error " << worst << "\n";
        EXPECT_LE (worst, k.bound * 1.05) << k.name;
    }
}
