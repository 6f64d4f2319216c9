#pragma once

#include "dsp/ClipperShapes.h"

// The polynomials the vector clippers evaluate in place of powers, each fitted to the plain
// form on the interval the clipper reduces its input to (so they hold over every input).
// tools/clipfit computes them from the plain forms: Chebyshev interpolation of the given degree
// on the interval, turned into powers of x. Coefficients from the highest power down.
namespace vxb::fits
{
struct Fit
{
    double from, to; // the interval
    const float* coefficients;
    int count;
};

// m^(p - 19) on [0.38, 1] for the amp clipper's p in float: relative error 1.7e-6.
inline constexpr float kAmpFractionalPower[] = { -1.744476855e-01f, 8.680191636e-01f, -1.846630692e+00f, 2.204238415e+00f,
                                                 -1.651447177e+00f, 9.021870494e-01f, 6.980803013e-01f };
// ((1 + y)^(-1/p) - 1) / y on [0, 1]: error 8.6e-8.
inline constexpr float kAmpKnee[] = { -8.101619896e-04f, 3.818751778e-03f, -8.587910794e-03f, 1.345390547e-02f,
                                      -1.868730411e-02f, 2.751153708e-02f, -5.230390653e-02f };
// ((1 + y)^-0.4 - 1) / y on [0, 1]: error 2.1e-7.
inline constexpr float kGrindKnee[] = { 7.544438820e-03f, -3.855792060e-02f, 9.206274152e-02f, -1.450835615e-01f,
                                        1.853289306e-01f, -2.234093249e-01f, 2.799728811e-01f, -3.999997973e-01f };

inline constexpr Fit kAmpFractionalPowerFit { 0.38, 1.0, kAmpFractionalPower, 7 };
inline constexpr Fit kAmpKneeFit { 0.0, 1.0, kAmpKnee, 7 };
inline constexpr Fit kGrindKneeFit { 0.0, 1.0, kGrindKnee, 8 };

// For the amp clipper's p, the plain form in float is exactly u below this |u| (|u|^p + 1
// rounds to 1, and its power too) and exactly +-1 above the other.
inline constexpr float kAmpLinearBelow = 0.45f;
inline constexpr float kAmpSaturatedAbove = 2.6f;

// Below this the fractional power's input is held at the interval's start (the clipper's
// linear region, where its result no longer depends on it).
inline constexpr float kAmpFractionalPowerFrom = 0.38f;
} // namespace vxb::fits
