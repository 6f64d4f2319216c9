#pragma once

#include "dsp/Biquad.h"

// Audio EQ Cookbook second-order designs, all in double precision. Each one writes the
// normalised coefficients of `section` and leaves its state alone, so a running filter can
// be retuned between two samples. `divisor` is the cookbook's 2Q; `amplitude` is
// 10^(gain dB / 40). The callers limit the frequency first (normally to 0.45 fs).
namespace vxb
{
void designLowPass (Biquad& section, double sampleRate, double frequency, double divisor) noexcept;
void designHighPass (Biquad& section, double sampleRate, double frequency, double divisor) noexcept;
void designPeaking (Biquad& section, double sampleRate, double frequency, double divisor, double amplitude) noexcept;

// Shelves take the finished shelf factor m; shelfFactor() makes it from the slope term
// K = 1/S - 1 (K = 0 is the cookbook's steepest monotonic slope S = 1).
double shelfFactor (double amplitude, double slopeTerm) noexcept;
void designLowShelf (Biquad& section, double sampleRate, double frequency, double amplitude, double m) noexcept;
void designHighShelf (Biquad& section, double sampleRate, double frequency, double amplitude, double m) noexcept;
} // namespace vxb
