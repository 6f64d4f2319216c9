/*
 * Keeps two biquads, a peaking scoop and a high shelf, and runs them per sample with the trim
 * between them. set() reads sampleRate, so that field must hold the real rate before set() is
 * called. forgetSettings() forces the next set() to redesign both sections. processPair() works on
 * local copies of both channels' filters and writes them back once at the end of the run.
 */
#include "dsp/OutputEq.h"

#include "dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
constexpr float kChangeThreshold = 1e-6f;
// Caps the design frequencies at 0.45 of the rate. Example: at 8 kHz the 6 kHz cab corner becomes
// 3600 Hz.
constexpr double kMaxFrequencyShare = 0.45;
constexpr double kScoopHz = 480.0;
constexpr double kScoopDivisor = 2.0; // Q = 1
constexpr double kCabHz = 6000.0;
constexpr double kCabCutDb = -15.0;
} // namespace

void OutputEq::set (float scoop, float cab) noexcept
{
    const double fmax = kMaxFrequencyShare * sampleRate;

    // lastScoop starts at -1, so the first set() with any value of 0 or more redesigns the
    // section. The unclamped value is the one remembered.
    if (std::abs (scoop - lastScoop) > kChangeThreshold)
    {
        const double s = std::clamp (scoop, 0.0f, 10.0f);
        // The gain argument is 10^(-s/40). Example: s = 10 gives 10^-0.25 ≈ 0.562, the A value for
        // a 10 dB cut.
        designPeaking (scoopFilter, sampleRate, std::min (kScoopHz, fmax), kScoopDivisor, std::pow (10.0, s * (-10.0) / 10.0 / 40.0));
        lastScoop = scoop;
    }

    if (std::abs (cab - lastCab) > kChangeThreshold)
    {
        const double c = std::clamp (cab, 0.0f, 1.0f);
        // Example: c = 1 gives 10^-0.375 ≈ 0.422, the full 15 dB shelf cut.
        const double A = std::pow (10.0, c * kCabCutDb / 40.0);
        designHighShelf (cabFilter, sampleRate, std::min (kCabHz, fmax), A, shelfFactor (A, 0.0)); // slope S = 1
        lastCab = cab;
    }
}

namespace
{
float trimmed (float y, float trimGain) noexcept
{
    // An exact 0 gives 0 directly instead of y * 0, which would be NaN for an infinite y.
    if (trimGain != 1.0f)
        y = trimGain == 0.0f ? 0.0f : y * trimGain;
    return y;
}
} // namespace

void OutputEq::process (float* samples, int numSamples, float trimGain) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = cabFilter.process (trimmed (scoopFilter.process (samples[i]), trimGain));
}

void OutputEq::processPair (OutputEq& left, OutputEq& right, float* x0, float* x1, int numSamples, float trimGain) noexcept
{
    // The filters are copied out and back: written through the objects each sample, their
    // states could alias the samples and would go through memory.
    Biquad scoop0 = left.scoopFilter, cab0 = left.cabFilter, scoop1 = right.scoopFilter, cab1 = right.cabFilter;
    for (int i = 0; i < numSamples; ++i)
    {
        x0[i] = cab0.process (trimmed (scoop0.process (x0[i]), trimGain));
        x1[i] = cab1.process (trimmed (scoop1.process (x1[i]), trimGain));
    }
    left.scoopFilter = scoop0;
    left.cabFilter = cab0;
    right.scoopFilter = scoop1;
    right.cabFilter = cab1;
}

void OutputEq::process (float* samples, int numSamples, float trimGain, float* beforeCab) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        float y = scoopFilter.process (samples[i]);
        if (trimGain != 1.0f)
            y = trimGain == 0.0f ? 0.0f : y * trimGain;
        // beforeCab receives the scoop output after the trim, the same value the cab then filters.
        beforeCab[i] = y;
        samples[i] = cabFilter.process (y);
    }
}

void OutputEq::forgetSettings() noexcept
{
    lastScoop = lastCab = -1.0f;
}

void OutputEq::reset() noexcept
{
    scoopFilter.reset();
    cabFilter.reset();
}
} // namespace vxb
