/*
 * Retunes nine biquads and three gains from one Params record, then runs each sample through two
 * high-pass sections, a fixed 1.1 kHz peaking section and a 6.5 kHz low-pass, the asymmetric
 * clipper, a tanh and the DC blocker, then two more high-passes, the mid, the tone and a 9.5 kHz
 * low-pass before the level. Stages 0 to 3 share one design.
 */
#include "dsp/GrindChannel.h"

#include "dsp/ClipperShapes.h"

#include "dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
constexpr double kMaxFrequencyShare = 0.45;
constexpr double kMinFrequencyHz = 5.0;
constexpr double kHighPassDivisor = 1.4142; // not the 1.414 of the 6.5 kHz low-pass
constexpr double kToneBaseHz = 2200.0;
constexpr double kToneSpan = 5.5; // the tone corner moves over 2.2 .. 12.1 kHz
constexpr double kMidDbPerStep = 2.4;

constexpr float kDriveDbPerStep = 4.8f;
constexpr float kDriveBaseDb = 12.0f;
constexpr float kOutScale = 0.55f;
constexpr float kOutCompensation = -0.18f;
} // namespace

void GrindChannel::setParams (const Params& params) noexcept
{
    const double fs = sampleRate;
    const double fmax = kMaxFrequencyShare * fs;

    // The corner is held between 5 Hz and 0.45 fs.
    const double lowCut = std::clamp (static_cast<double> (params.lowCutHz), kMinFrequencyHz, fmax);
    designHighPass (stages[0], fs, lowCut, kHighPassDivisor);
    // The other three high-pass sections take stage 0's coefficients, so all four share one corner
    // while each keeps its own state.
    for (int i = 1; i < 4; ++i)
    {
        stages[i].b0 = stages[0].b0;
        stages[i].b1 = stages[0].b1;
        stages[i].b2 = stages[0].b2;
        stages[i].a1 = stages[0].a1;
        stages[i].a2 = stages[0].a2;
    }

    designPeaking (stages[4], fs, std::min (1100.0, fmax), 1.4, 1.4125375446227544);
    designLowPass (stages[5], fs, std::min (6500.0, fmax), 1.414);
    designPeaking (stages[6], fs, std::min (1800.0, fmax), 2.0, std::pow (10.0, (params.mid - 5.0) * kMidDbPerStep / 40.0));

    double toneHz = kToneBaseHz * std::pow (kToneSpan, params.tone / 10.0);
    // The tone knob moves the corner exponentially: 0 gives 2.2 kHz, 5 gives 2200·√5.5 ≈ 5.16 kHz,
    // 10 gives 12.1 kHz, and the result is still capped at 0.45 fs.
    toneHz = toneHz < kMinFrequencyHz ? kMinFrequencyHz : std::min (toneHz, fmax);
    designLowPass (stages[7], fs, toneHz, 1.6);
    designLowPass (stages[8], fs, std::min (9500.0, fmax), 1.2);

    // Drive is 12 dB plus 4.8 per step: drive 6 gives 40.8 dB, about 110 times.
    preGain = std::pow (10.0f, (params.drive * kDriveDbPerStep + kDriveBaseDb) * 0.05f);
    // outGain falls as drive rises: with preGain ≈ 110, 110^-0.18 ≈ 0.43, so outGain ≈ 0.24.
    outGain = kOutScale * std::pow (preGain, kOutCompensation);
    const float L = std::clamp (params.level / 10.0f, 0.0f, 1.0f);
    // Level is squared and doubled: 4 gives 0.32, 10 gives 2.
    mix = 2.0f * L * L;
}

float GrindChannel::clip (float u) noexcept
{
    if (u > 0.0f)
    {
        const float powered = std::pow (u, clipper::kGrindPositiveExponent);
        // Far beyond the knee u^2.5 overflows; the curve has long reached 1 there.
        if (std::isinf (powered))
            return 1.0f;
        // Near zero this is about u; far above the knee it tends to 1.
        return u / std::pow (powered + 1.0f, clipper::kGrindPositiveInverse);
    }
    return clipper::kGrindNegativeScale * std::tanh (clipper::kGrindNegativeSlope * u);
}

float GrindChannel::process (float x) noexcept
{
    // Only stages 0 and 1 of the four high-pass sections run before the clipper; 2 and 3 run after
    // it.
    float v = stages[0].process (x);
    v = stages[1].process (v);
    v = stages[4].process (v);
    v = stages[5].process (v);

    const float s = clip (v * preGain);
    const float t = std::tanh (kSecondStageSlope * s);
    // The asymmetric clipper leaves an offset.
    const float out = dc.process (t);

    float z = out * outGain;
    z = stages[2].process (z);
    z = stages[3].process (z);
    z = stages[6].process (z);
    z = stages[7].process (z);
    z = stages[8].process (z);
    return z * mix;
}

void GrindChannel::copySettingsFrom (const GrindChannel& other) noexcept
{
    for (int i = 0; i < kNumStages; ++i)
        stages[i].copyCoefficientsFrom (other.stages[i]);
    // Assigns only the GrindChannelGains part, so sampleRate and the three gains come over while
    // dc and the stage states stay.
    static_cast<GrindChannelGains&> (*this) = other;
}

void GrindChannel::reset() noexcept
{
    for (auto& stage : stages)
        stage.reset();
    dc.reset();
}
} // namespace vxb
