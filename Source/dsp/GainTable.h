#pragma once

#include <array>

// Knob-to-gain curves: seven gains in dB, T[1] .. T[5] at knob 0, 2.5, 5, 7.5 and 10;
// T[0] and T[6] only bend the curve at its ends. Between the points a Catmull-Rom spline.
namespace vxb
{
using GainTable = std::array<double, 7>;

// Gain in dB for a knob value 0 .. 10 (clamped).
double gainTableDb (const GainTable& table, double knob) noexcept;

// The same as an amplitude 10^(dB / 40), ready for a shelf or peaking design.
double gainTableAmplitude (const GainTable& table, double knob) noexcept;
} // namespace vxb
