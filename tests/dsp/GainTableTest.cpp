/*
 * Checks the seven-point gain table. Knob 0 to 10 maps onto points 1 to 5, one point every 2.5
 * knob units, with clamping outside that range. The outer points only shape the end segments
 * through Catmull-Rom interpolation. Amplitude is 10^(dB/40), and the curve stays continuous at
 * the interior points.
 */
#include "dsp/GainTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The bass curve, dB at the seven points.
constexpr vxb::GainTable kBass { -31.72117, -18.8088, -5.89643, 0.0, 3.57945, 11.6948, 19.81015 };

// Catmull-Rom halfway between p1 and p2.
double midpoint (double p0, double p1, double p2, double p3)
{
    // Catmull-Rom at t = 1/2 reduces to the weights (-1, 9, 9, -1) / 16.
    return (-p0 + 9 * p1 + 9 * p2 - p3) / 16;
}
} // namespace

TEST (GainTable, KnobValuesAndTheirCurveValues)
{
    const struct
    {
        double knob, dB;
    } cases[] = {
        { 0.0, kBass[1] },
        { 2.5, kBass[2] },
        { 5.0, 0.0 },
        { 7.5, kBass[4] },
        { 10.0, kBass[5] },
        { -3.0, kBass[1] }, // clamped
        { 14.0, kBass[5] },
        { 1.25, midpoint (kBass[0], kBass[1], kBass[2], kBass[3]) },
        { 8.75, midpoint (kBass[3], kBass[4], kBass[5], kBass[6]) },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (vxb::gainTableDb (kBass, c.knob), c.dB, 1e-12) << "knob " << c.knob;
        EXPECT_NEAR (vxb::gainTableAmplitude (kBass, c.knob), std::pow (10.0, c.dB / 40), 1e-12) << "knob " << c.knob;
    }
}

TEST (GainTable, CurveIsContinuousAcrossThePoints)
{
    for (double point : { 2.5, 5.0, 7.5 })
        EXPECT_NEAR (vxb::gainTableDb (kBass, point - 1e-9), vxb::gainTableDb (kBass, point + 1e-9), 1e-6) << point;
}
