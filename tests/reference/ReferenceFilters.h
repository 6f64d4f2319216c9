#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// The reference chain's filters, written out from the Audio EQ Cookbook: a second-order
// section in transposed direct form II (double inside, float in and out), the five designs,
// and the Catmull-Rom knob curves.
namespace gravelo::reference::filters
{
constexpr double kPi = 3.14159265358979323846;

// Second-order section: double coefficients and state, float in and out (TDF II).
struct Section
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    float run (float in)
    {
        const double x = in;
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return (float) y;
    }

    void clear() { z1 = z2 = 0; }
};

// Unnormalised cookbook coefficients.
struct Design
{
    double b0, b1, b2, a0, a1, a2;
};

inline void assign (Section& s, const Design& d)
{
    s.b0 = d.b0 / d.a0;
    s.b1 = d.b1 / d.a0;
    s.b2 = d.b2 / d.a0;
    s.a1 = d.a1 / d.a0;
    s.a2 = d.a2 / d.a0;
}

inline Design lowPass (double fs, double f, double D)
{
    const double w = 2 * kPi * f / fs, cs = std::cos (w), sn = std::sin (w), alpha = sn / D;
    return { (1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha };
}

inline Design highPass (double fs, double f, double D)
{
    const double w = 2 * kPi * f / fs, cs = std::cos (w), sn = std::sin (w), alpha = sn / D;
    return { (1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha };
}

inline Design peaking (double fs, double f, double D, double A)
{
    const double w = 2 * kPi * f / fs, cs = std::cos (w), sn = std::sin (w), alpha = sn / D;
    return { 1 + alpha * A, -2 * cs, 1 - alpha * A, 1 + alpha / A, -2 * cs, 1 - alpha / A };
}

inline double mFromK (double A, double K)
{
    return std::sqrt ((A + 1 / A) * K + 2);
}

inline Design lowShelf (double fs, double f, double A, double m)
{
    const double w = 2 * kPi * f / fs, cs = std::cos (w), sn = std::sin (w);
    const double beta = 2 * std::sqrt (A) * (sn / 2) * m;
    return { A * ((A + 1) - (A - 1) * cs + beta), 2 * A * ((A - 1) - (A + 1) * cs), A * ((A + 1) - (A - 1) * cs - beta),
             (A + 1) + (A - 1) * cs + beta, -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - beta };
}

inline Design highShelf (double fs, double f, double A, double m)
{
    const double w = 2 * kPi * f / fs, cs = std::cos (w), sn = std::sin (w);
    const double beta = 2 * std::sqrt (A) * (sn / 2) * m;
    return { A * ((A + 1) + (A - 1) * cs + beta), -2 * A * ((A - 1) + (A + 1) * cs), A * ((A + 1) + (A - 1) * cs - beta),
             (A + 1) - (A - 1) * cs + beta, 2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - beta };
}

// Catmull-Rom through seven dB points; knob fractions 0, 0.25 .. 1 land on T[1] .. T[5].
inline double tableAmplitude (const std::array<double, 7>& T, double fraction)
{
    const double u = 4 * fraction;
    const int i = std::min ((int) std::floor (u), 3);
    const double t = u - i;
    const double p0 = T[(size_t) i], p1 = T[(size_t) i + 1], p2 = T[(size_t) i + 2], p3 = T[(size_t) i + 3];
    const double dB = 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t + (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
    return std::pow (10.0, dB / 40);
}
} // namespace gravelo::reference::filters
