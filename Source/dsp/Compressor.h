#pragma once

#include "dsp/Biquad.h"

#include <limits>

// One-knob peak compressor (threshold -10 dBFS, 4:1, 6 dB soft knee) with automatic
// make-up, a gain-dependent saturator and an 8 Hz DC blocker per channel. One detector
// serves both channels (stereo-linked). Runs at the host rate, one sample at a time.
namespace vxb
{
class Compressor
{
public:
    // Coefficients for the host rate; clears the envelopes and the DC blockers.
    void prepare (double sampleRate) noexcept;

    // Settings from the smoothed comp knob (0 .. 10), once per sub-block.
    void setAmount (float comp) noexcept;

    // Detector step for one sample: p is the larger absolute sample of the channels.
    // Updates gainReductionNowDb and returns the linear gain for this sample.
    float computeGain (float p) noexcept;

    // Gain, saturator and DC blocker for one channel's sample, after computeGain.
    float shape (int channel, float x, float gain) noexcept;

    // computeGain and shape over a run of samples, in place: ch0 and ch1 are the two channels
    // (either may be null; with none the detector still runs on silence). Raises peak to the
    // largest detector input and maxReduction to the largest gainReductionNowDb of the run.
    void process (float* ch0, float* ch1, int numSamples, float& maxReduction, float& peak) noexcept;

    // Static curve: overshoot above the threshold (dB) to gain reduction (dB).
    static float gainReductionFor (float overshootDb) noexcept;

    float attackCoeff = 0.0f;
    float releaseCoeffSlow = 0.0f;
    float releaseCoeffFast = 0.0f;
    float envelopeSlow = 0.0f;
    float envelopeFast = 0.0f;
    float lastAmount = std::numeric_limits<float>::quiet_NaN(); // setAmount's last argument
    float compAmount = 0.0f;
    float compDriveDb = 0.0f;
    float compMakeupDb = 0.0f;
    float compDriveGain = 1.0f;
    float gainReductionNowDb = 0.0f;
    DcBlocker compDcBlockers[2];
};
} // namespace vxb
