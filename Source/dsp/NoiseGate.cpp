/*
 * Gates audio with one level detector and an open, hold and release state that lasts across runs.
 * prepare() turns the hold time and release rate into a sample count and a per-sample factor, and
 * it must run before process(). Each sample's level picks one branch: reopen, restart the hold,
 * count the hold down, or fade.
 */
#include "dsp/NoiseGate.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
void NoiseGate::prepare (double sampleRate) noexcept
{
    holdSamples = std::max (1, (int) std::lround (kHoldSeconds * sampleRate));
    // Example: at 48 kHz, 300/20/48000 = 0.0003125, so the factor is 10^-0.0003125 ≈ 0.99928 per
    // sample.
    releaseFactor = (float) std::pow (10.0, -kReleaseDbPerSecond / 20.0 / sampleRate);
    reset();
}

void NoiseGate::reset() noexcept
{
    open = true;
    holdLeft = holdSamples;
    currentGain = 1.0f;
}

void NoiseGate::setThresholdDb (float thresholdDb) noexcept
{
    // Example: -40 dB gives an open level of 0.01 and a close level of 10^-2.15 ≈ 0.00708.
    openLevel = std::pow (10.0f, 0.05f * thresholdDb);
    closeLevel = std::pow (10.0f, 0.05f * (thresholdDb - kHysteresisDb));
}

float NoiseGate::process (float* ch0, float* ch1, int numSamples) noexcept
{
    float lowest = currentGain;
    for (int i = 0; i < numSamples; ++i)
    {
        const float level = std::max (ch0 != nullptr ? std::abs (ch0[i]) : 0.0f, ch1 != nullptr ? std::abs (ch1[i]) : 0.0f);
        if (level >= openLevel)
        {
            open = true;
            holdLeft = holdSamples;
            currentGain = 1.0f;
        }
        else if (open && level >= closeLevel)
        {
            holdLeft = holdSamples;
        }
        else if (holdLeft > 0)
        {
            --holdLeft;
        }
        else
        {
            open = false;
            // Once the gain drops below kShutGain it is 0 and stays 0 until a sample reaches
            // openLevel.
            currentGain = currentGain * releaseFactor < kShutGain ? 0.0f : currentGain * releaseFactor;
        }

        if (currentGain != 1.0f)
        {
            if (ch0 != nullptr)
                ch0[i] *= currentGain;
            if (ch1 != nullptr)
                ch1[i] *= currentGain;
        }
        lowest = std::min (lowest, currentGain);
    }
    return lowest;
}
} // namespace vxb
