/*
 * Turns a frequency into the cosine and sine of its angle at the sample rate, builds each form's
 * six raw coefficients from them, and stores five of them divided by a0, so every section keeps a
 * denominator whose leading term is 1.
 */
#include "dsp/FilterDesign.h"

#include <cmath>

namespace vxb
{
namespace
{
constexpr double kTwoPi = 6.283185307179586476925286766559;

struct Angle
{
    double cs, sn;
};

// w = 2π f / fs; 1 kHz at 48 kHz gives about 0.131 rad.
Angle angleOf (double sampleRate, double frequency) noexcept
{
    const double w = kTwoPi * frequency / sampleRate;
    return { std::cos (w), std::sin (w) };
}

// a0 itself is not stored: after the division it is taken as 1.
void store (Biquad& section, double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    section.b0 = b0 / a0;
    section.b1 = b1 / a0;
    section.b2 = b2 / a0;
    section.a1 = a1 / a0;
    section.a2 = a2 / a0;
}
} // namespace

void designLowPass (Biquad& section, double sampleRate, double frequency, double divisor) noexcept
{
    const auto [cs, sn] = angleOf (sampleRate, frequency);
    // With divisor 1.414 (Q about 0.707) the low-pass has no peak at its corner.
    const double alpha = sn / divisor;
    store (section, (1.0 - cs) / 2.0, 1.0 - cs, (1.0 - cs) / 2.0, 1.0 + alpha, -2.0 * cs, 1.0 - alpha);
}

void designHighPass (Biquad& section, double sampleRate, double frequency, double divisor) noexcept
{
    const auto [cs, sn] = angleOf (sampleRate, frequency);
    const double alpha = sn / divisor;
    store (section, (1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0, 1.0 + alpha, -2.0 * cs, 1.0 - alpha);
}

void designPeaking (Biquad& section, double sampleRate, double frequency, double divisor, double amplitude) noexcept
{
    const auto [cs, sn] = angleOf (sampleRate, frequency);
    const double alpha = sn / divisor;
    // A multiplies alpha in the numerator and divides it in the denominator, so the gain at the
    // centre is A squared, 10^(dB / 20); A = 1 makes numerator and denominator equal, a flat
    // section.
    const double A = amplitude;
    store (section, 1.0 + alpha * A, -2.0 * cs, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * cs, 1.0 - alpha / A);
}

double shelfFactor (double amplitude, double slopeTerm) noexcept
{
    // The cookbook's square-root term (A + 1/A)(1/S - 1) + 2 with K = 1/S - 1; K = 0 gives sqrt 2
    // whatever A is.
    return std::sqrt ((amplitude + 1.0 / amplitude) * slopeTerm + 2.0);
}

void designLowShelf (Biquad& section, double sampleRate, double frequency, double amplitude, double m) noexcept
{
    const auto [cs, sn] = angleOf (sampleRate, frequency);
    const double A = amplitude;
    // beta is 2√A times the cookbook's shelf alpha, here (sin w / 2)·m.
    const double beta = 2.0 * std::sqrt (A) * (sn / 2.0) * m;
    store (section,
           A * ((A + 1.0) - (A - 1.0) * cs + beta),
           2.0 * A * ((A - 1.0) - (A + 1.0) * cs),
           A * ((A + 1.0) - (A - 1.0) * cs - beta),
           (A + 1.0) + (A - 1.0) * cs + beta,
           -2.0 * ((A - 1.0) + (A + 1.0) * cs),
           (A + 1.0) + (A - 1.0) * cs - beta);
}

void designHighShelf (Biquad& section, double sampleRate, double frequency, double amplitude, double m) noexcept
{
    // The low shelf with the sign of every (A - 1) term reversed, which mirrors the curve in
    // frequency.
    const auto [cs, sn] = angleOf (sampleRate, frequency);
    const double A = amplitude;
    const double beta = 2.0 * std::sqrt (A) * (sn / 2.0) * m;
    store (section,
           A * ((A + 1.0) + (A - 1.0) * cs + beta),
           -2.0 * A * ((A - 1.0) + (A + 1.0) * cs),
           A * ((A + 1.0) + (A - 1.0) * cs - beta),
           (A + 1.0) - (A - 1.0) * cs + beta,
           2.0 * ((A - 1.0) - (A + 1.0) * cs),
           (A + 1.0) - (A - 1.0) * cs - beta);
}
} // namespace vxb
