/*
 * Turns a knob record into the coefficients of twelve biquad stages and a set of gains, then runs
 * each sample through the first five stages, a drive gain and the clipper, the remaining seven
 * stages, and finally a dry/wet blend and output level. setParams must run before process for the
 * sound to follow the knobs, at whatever sampleRate the AmpChannelGains base holds. It rewrites
 * only coefficients and gains, so the biquad states carry across a change. copySettingsFrom hands
 * one channel's settings to another without redoing the design, and reset clears only the filter
 * states.
 */
#include "dsp/AmpChannel.h"

#include "dsp/ClipperShapes.h"
#include "dsp/FilterDesign.h"
#include "dsp/GainTable.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
// Knob curves in dB at the seven table points.
constexpr GainTable kPresenceLowTable { -26.76753, -15.7188, -4.67007, 0.0, 0.628852, 2.10747, 3.586088 };
constexpr GainTable kBassTable { -31.72117, -18.8088, -5.89643, 0.0, 3.57945, 11.6948, 19.81015 };
constexpr GainTable kTrebleTable { -35.98335, -20.6369, -5.29045, 0.0, 3.72484, 17.6405, 31.55616 };
constexpr GainTable kPresenceHighTable { 4.297852, 0.460476, -3.3769, 0.0, 7.11769, 4.37345, 1.62921 };

constexpr double kMaxFrequencyShare = 0.45;

constexpr double kPreGainScale = 0.7164402883368394;
constexpr double kPreGainRange = 17.222;
constexpr double kPreGainCurve = 1.87802;

constexpr float kClipOutGain = 0.00825344f; // about -41.67 dB
constexpr float kLevelDbPerStep = 4.0f;     // +-20 dB over the level range
} // namespace

void AmpChannel::setParams (const Params& params) noexcept
{
    const double fs = sampleRate;
    const double fmax = kMaxFrequencyShare * fs;
    // Every corner frequency is capped at this share of the rate, keeping it below Nyquist: at
    // 44100 Hz the cap is 19845 Hz, while at 8000 Hz it is 3600 Hz, so the 4815.53 Hz low-passes
    // would be pulled down to 3600 Hz.
    auto limit = [fmax] (double f) { return std::min (f, fmax); };

    const double presence = params.presence;
    const double bass = params.bass;
    const double treble = params.treble;

    // Before the clipper.
    designHighPass (stages[0], fs, limit (18.0), 1.414);
    designLowShelf (stages[1], fs, limit (18.6984), 0.2797692637854651, 1.5188873786793609);
    designPeaking (stages[2], fs, limit (724.074), 5.39862, 0.1533742669372572);
    designPeaking (stages[3], fs, limit (1829.68), 0.283588, 3.9809112905306177);
    // The presence knob drives two shelves, this one before the clipper and stages[11] after it,
    // each through its own table.
    const double presenceLow = gainTableAmplitude (kPresenceLowTable, presence);
    designHighShelf (stages[4], fs, limit (479.44), presenceLow, shelfFactor (presenceLow, 0.6202387259738851));

    // After the clipper.
    designLowShelf (stages[5], fs, limit (205.943), 4.773478820727577, 1.1730678026787182);
    designPeaking (stages[6], fs, limit (2489.56), 0.1931984, 3.981048788710024);
    designLowPass (stages[7], fs, limit (4815.53), 1.439884);
    designLowPass (stages[8], fs, limit (4815.53), 1.43901);
    const double bassGain = gainTableAmplitude (kBassTable, bass);
    designLowShelf (stages[9], fs, limit (171.793), bassGain, shelfFactor (bassGain, 1.5032166333738854));
    const double trebleGain = gainTableAmplitude (kTrebleTable, treble);
    designHighShelf (stages[10], fs, limit (1938.72), trebleGain, shelfFactor (trebleGain, 1.0710065298835887));
    const double presenceHigh = gainTableAmplitude (kPresenceHighTable, presence);
    designHighShelf (stages[11], fs, limit (5928.98), presenceHigh, shelfFactor (presenceHigh, 2.309395373465268));

    // Drive 5 gives d = 0.5 and 0.5^1.87802 ≈ 0.272, so preGain ≈ 0.7164 x (1 + 17.222 x 0.272) ≈
    // 4.07; drive 0 gives just the scale.
    const double d = std::clamp (params.drive / 10.0, 0.0, 1.0);
    preGain = static_cast<float> (kPreGainScale * (1.0 + kPreGainRange * std::pow (d, kPreGainCurve)));

    // The reciprocal is stored so clip() raises to 1/p without a division per sample.
    shapeExponent = clipper::kAmpExponent;
    shapeInverse = 1.0f / clipper::kAmpExponent;
    shapeOutGain = kClipOutGain;

    blend = std::clamp (params.blend / 10.0f, 0.0f, 1.0f);
    // Each step from 5 is 4 dB: level 10 gives 10^(5 x 4 x 0.05) = 10 (+20 dB), level 0 gives 0.1,
    // level 5 gives exactly 1.
    outGain = std::pow (10.0f, (params.level - 5.0f) * kLevelDbPerStep * 0.05f);
}

float AmpChannel::clip (float u, float p, float inverseP) noexcept
{
    const float powered = std::pow (std::abs (u), p);
    // Far beyond the knee |u|^p overflows; the curve has long reached its limit there.
    if (std::isinf (powered))
        return std::copysign (1.0f, u);
    return u / std::pow (powered + 1.0f, inverseP);
}

float AmpChannel::process (float x) noexcept
{
    float v = x;
    for (int i = 0; i < kNumPreClipStages; ++i)
        v = stages[i].process (v);

    const float w = clip (v * preGain, shapeExponent, shapeInverse);

    float y = w;
    for (int i = kNumPreClipStages; i < kNumStages; ++i)
        y = stages[i].process (y);

    // x is the unfiltered input and y the clipped, filtered signal; blend 1 leaves only y scaled
    // by shapeOutGain, blend 0 only x, and outGain scales both.
    return ((1.0f - blend) * x + y * shapeOutGain * blend) * outGain;
}

void AmpChannel::copySettingsFrom (const AmpChannel& other) noexcept
{
    for (int i = 0; i < kNumStages; ++i)
        stages[i].copyCoefficientsFrom (other.stages[i]);
    // Assigning the base-class slice copies sampleRate and every gain in one step, so a field
    // added to AmpChannelGains is copied without touching this method.
    static_cast<AmpChannelGains&> (*this) = other;
}

void AmpChannel::reset() noexcept
{
    // Coefficients and gains stay as they are; only the biquad delay states are cleared.
    for (auto& stage : stages)
        stage.reset();
}
} // namespace vxb
