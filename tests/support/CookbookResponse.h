#pragma once

#include "dsp/Biquad.h"

#include <cmath>
#include <complex>

// Frequency responses for checking second-order sections: the response of a section's
// actual coefficients, and the cookbook's analog prototypes at the frequency the bilinear
// transform maps f to. A correct design makes the two agree at every frequency.
namespace gravelo::test
{
inline constexpr double kPi = 3.14159265358979323846;

inline double magnitudeAt (const Biquad& s, double f, double fs)
{
    const auto zInv = std::polar (1.0, -2.0 * kPi * f / fs);
    const auto num = s.b0 + s.b1 * zInv + s.b2 * zInv * zInv;
    const auto den = 1.0 + s.a1 * zInv + s.a2 * zInv * zInv;
    return std::abs (num / den);
}

enum class Shape
{
    lowPass,
    highPass,
    peaking,
    lowShelf,
    highShelf
};

// Q is the cookbook's Q (a divisor D = 2Q; for shelves Q = 1/m); A = 10^(dB / 40).
inline double prototypeMagnitude (Shape shape, double f, double f0, double fs, double Q, double A)
{
    const double omega = std::tan (kPi * f / fs) / std::tan (kPi * f0 / fs);
    const std::complex<double> s (0.0, omega);
    const double rootA = std::sqrt (A);
    switch (shape)
    {
        case Shape::lowPass: return std::abs (1.0 / (s * s + s / Q + 1.0));
        case Shape::highPass: return std::abs (s * s / (s * s + s / Q + 1.0));
        case Shape::peaking: return std::abs ((s * s + s * (A / Q) + 1.0) / (s * s + s / (A * Q) + 1.0));
        case Shape::lowShelf: return std::abs (A * (s * s + (rootA / Q) * s + A) / (A * s * s + (rootA / Q) * s + 1.0));
        case Shape::highShelf: return std::abs (A * (A * s * s + (rootA / Q) * s + 1.0) / (s * s + (rootA / Q) * s + A));
    }
    return 0.0;
}

// The cookbook's shelf factor from its slope S: 1/Q = sqrt((A + 1/A)(1/S - 1) + 2).
inline double shelfInverseQ (double A, double S)
{
    return std::sqrt ((A + 1.0 / A) * (1.0 / S - 1.0) + 2.0);
}

// Steady-state amplitude of the component at f in `process`'s response to a unit sine at f,
// from one DFT bin over `measure` samples (choose a whole number of periods).
template <typename Process>
double measuredGain (Process&& process, double f, double fs, int settle, int measure)
{
    std::complex<double> bin;
    for (int i = 0; i < settle + measure; ++i)
    {
        const double phase = 2.0 * kPi * f * i / fs;
        const auto y = static_cast<double> (process (static_cast<float> (std::sin (phase))));
        if (i >= settle)
            bin += y * std::polar (1.0, -phase);
    }
    return 2.0 * std::abs (bin) / measure;
}
} // namespace gravelo::test
