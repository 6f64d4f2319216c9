/*
 * Maps the knob onto four spline segments and evaluates a uniform Catmull-Rom segment between its
 * two middle points in dB; the amplitude form feeds that to the designs.
 */
#include "dsp/GainTable.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
double gainTableDb (const GainTable& table, double knob) noexcept
{
    const double u = 4.0 * std::clamp (knob / 10.0, 0.0, 1.0);
    // Knob 10 gives u = 4; clamping i to 3 makes it the end of segment 3 (t = 1), returning T[5]
    // without reading past T[6]. Knob 5 gives i = 2, t = 0, returning T[3].
    const int i = std::min (static_cast<int> (std::floor (u)), 3);
    const double t = u - i;

    const double p0 = table[(size_t) i];
    const double p1 = table[(size_t) i + 1];
    const double p2 = table[(size_t) i + 2];
    const double p3 = table[(size_t) i + 3];

    return 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t + (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * t * t * t);
}

double gainTableAmplitude (const GainTable& table, double knob) noexcept
{
    return std::pow (10.0, gainTableDb (table, knob) / 40.0);
}
} // namespace vxb
