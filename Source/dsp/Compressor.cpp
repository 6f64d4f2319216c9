#include "dsp/Compressor.h"

#include "dsp/Kernels.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
constexpr double kAttackSeconds = 0.00028;
constexpr double kReleaseSlowSeconds = 0.05;
constexpr double kReleaseFastSeconds = 0.03;
constexpr double kTwoPiTimesDcCornerHz = 50.26548245743669; // 2 pi x 8 Hz

constexpr float kThresholdDb = -10.0f;
constexpr float kReferenceLevelDb = -18.0f; // a signal at this level keeps its level
constexpr float kDriveDbPerStep = 3.0f;
constexpr float kSlowShare = 0.65f;
constexpr float kFastShare = 0.35f;
constexpr float kDetectorFloor = 1e-9f;
constexpr float kColourLimitDb = 12.0f;
constexpr float kColourPerDb = 0.012f;
constexpr float kColourBase = 0.04f;
constexpr float kColourClamp = 1.5f;
constexpr float kCubicShare = 0.33f;
constexpr int kRun = 64; // samples per pass of the block form

float onePole (double seconds, double sampleRate) noexcept
{
    return static_cast<float> (std::exp (-1.0 / (seconds * sampleRate)));
}
} // namespace

void Compressor::prepare (double sampleRate) noexcept
{
    attackCoeff = onePole (kAttackSeconds, sampleRate);
    releaseCoeffSlow = onePole (kReleaseSlowSeconds, sampleRate);
    releaseCoeffFast = onePole (kReleaseFastSeconds, sampleRate);
    envelopeSlow = envelopeFast = 0.0f;

    const auto dcCoeff = static_cast<float> (std::exp (-kTwoPiTimesDcCornerHz / sampleRate));
    for (auto& dc : compDcBlockers)
    {
        dc.coeff = dcCoeff;
        dc.reset();
    }
}

namespace
{
// 4:1 above a 6 dB knee; the comparisons are made on 2x.
inline float curve (float x) noexcept
{
    if (2.0f * x <= -6.0f)
        return 0.0f;
    if (2.0f * x >= 6.0f)
        return 0.75f * x;
    return 0.75f * (x + 3.0f) * (x + 3.0f) / 12.0f;
}
} // namespace

float Compressor::gainReductionFor (float x) noexcept
{
    return curve (x);
}

void Compressor::setAmount (float comp) noexcept
{
    if (comp == lastAmount)
        return; // the same knob gives the same settings: no powers worked out again
    lastAmount = comp;
    compAmount = std::clamp (comp, 0.0f, 10.0f);
    compDriveDb = kDriveDbPerStep * compAmount;
    const float referenceOvershootDb = compDriveDb + kReferenceLevelDb - kThresholdDb;
    compMakeupDb = gainReductionFor (referenceOvershootDb) - compDriveDb;
    compDriveGain = std::pow (10.0f, 0.05f * compDriveDb);
}

float Compressor::computeGain (float p) noexcept
{
    if (compAmount <= 0.0f)
    {
        // Off: the envelopes hold their values until the knob comes back.
        gainReductionNowDb = 0.0f;
        return 1.0f;
    }

    const float level = 20.0f * std::log10 (std::max (p * compDriveGain, kDetectorFloor)) - kThresholdDb;
    const float target = gainReductionFor (level);

    const float slow = target > envelopeSlow ? attackCoeff : releaseCoeffSlow;
    envelopeSlow = target * (1.0f - slow) + envelopeSlow * slow;
    const float fast = target > envelopeFast ? attackCoeff : releaseCoeffFast;
    envelopeFast = target * (1.0f - fast) + envelopeFast * fast;

    gainReductionNowDb = kSlowShare * envelopeSlow + kFastShare * envelopeFast;
    return std::pow (10.0f, 0.05f * (compDriveDb + compMakeupDb - gainReductionNowDb));
}

namespace
{
// More colour the harder the compressor works; the clamp keeps the polynomial tame while the
// linear term still follows y.
float colour (float y, float reductionDb) noexcept
{
    const float k = std::min (reductionDb, kColourLimitDb) * kColourPerDb + kColourBase;
    const float h = std::clamp (y, -kColourClamp, kColourClamp);
    return y + k * h * h - kCubicShare * k * h * h * h;
}
} // namespace

float Compressor::shape (int channel, float x, float gain) noexcept
{
    return compDcBlockers[channel].process (colour (gain * x, gainReductionNowDb));
}

void Compressor::process (float* ch0, float* ch1, int numSamples, float& maxReduction, float& peak) noexcept
{
    const auto& kernels = kernels::active();
    float* channels[2] = { ch0, ch1 };

    for (int start = 0; start < numSamples; start += kRun)
    {
        const int n = std::min (kRun, numSamples - start);
        float detector[kRun], reduction[kRun], gain[kRun];

        for (int i = 0; i < n; ++i)
            detector[i] = std::max (ch0 != nullptr ? std::abs (ch0[start + i]) : 0.0f, ch1 != nullptr ? std::abs (ch1[start + i]) : 0.0f);
        for (int i = 0; i < n; ++i)
            peak = std::max (peak, detector[i]);

        if (compAmount <= 0.0f)
        {
            // Off: the envelopes hold their values until the knob comes back.
            gainReductionNowDb = 0.0f;
            std::fill (reduction, reduction + n, 0.0f);
            std::fill (gain, gain + n, 1.0f);
        }
        else
        {
            // The logarithms and powers run as vectors; only the envelopes go sample by sample.
            float level[kRun];
            for (int i = 0; i < n; ++i)
                level[i] = std::max (detector[i] * compDriveGain, kDetectorFloor);
            kernels.log10 (level, level, n);

            // Both candidates of each envelope step are computed and one is kept: the same
            // arithmetic as choosing the coefficient first, without the choice in the recursion.
            for (int i = 0; i < n; ++i)
            {
                const float target = curve (20.0f * level[i] - kThresholdDb);
                const float slowRising = target * (1.0f - attackCoeff) + envelopeSlow * attackCoeff;
                const float slowFalling = target * (1.0f - releaseCoeffSlow) + envelopeSlow * releaseCoeffSlow;
                const float fastRising = target * (1.0f - attackCoeff) + envelopeFast * attackCoeff;
                const float fastFalling = target * (1.0f - releaseCoeffFast) + envelopeFast * releaseCoeffFast;
                envelopeSlow = target > envelopeSlow ? slowRising : slowFalling;
                envelopeFast = target > envelopeFast ? fastRising : fastFalling;
                gainReductionNowDb = kSlowShare * envelopeSlow + kFastShare * envelopeFast;
                reduction[i] = gainReductionNowDb;
                gain[i] = 0.05f * (compDriveDb + compMakeupDb - gainReductionNowDb);
            }
            kernels.exp10 (gain, gain, n);
        }

        for (int i = 0; i < n; ++i)
            maxReduction = std::max (maxReduction, reduction[i]);

        for (int ch = 0; ch < 2; ++ch)
            if (float* x = channels[ch]; x != nullptr)
                for (int i = 0; i < n; ++i)
                    x[start + i] = colour (gain[i] * x[start + i], reduction[i]);

        // The blockers' histories are copied out of the object: written through it each
        // sample, they could alias the samples (both are float) and would go through memory.
        // Both channels' recursions run side by side.
        DcBlocker dc0 = compDcBlockers[0], dc1 = compDcBlockers[1];
        if (ch0 != nullptr && ch1 != nullptr)
            for (int i = start; i < start + n; ++i)
            {
                ch0[i] = dc0.process (ch0[i]);
                ch1[i] = dc1.process (ch1[i]);
            }
        else
        {
            auto block = [start, n] (DcBlocker dc, float* x) {
                for (int i = start; i < start + n; ++i)
                    x[i] = dc.process (x[i]);
                return dc;
            };
            if (ch0 != nullptr)
                dc0 = block (dc0, ch0);
            else if (ch1 != nullptr)
                dc1 = block (dc1, ch1);
        }
        compDcBlockers[0] = dc0;
        compDcBlockers[1] = dc1;
    }
}
} // namespace vxb
