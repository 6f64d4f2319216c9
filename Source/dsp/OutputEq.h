#pragma once

#include "dsp/Biquad.h"

// Last filtering at the host rate: a scoop (mid cut at 480 Hz) and a cab section (high
// shelf cut at 6 kHz), with the output trim between the two (process).
namespace vxb
{
class OutputEq
{
public:
    // scoop 0 .. 10 (cut in dB), cab 0 .. 1 (share of the 15 dB cut). A section is only
    // redesigned when its value moved, so resting knobs cost no trigonometry.
    void set (float scoop, float cab) noexcept;

    // Scoop, then the output trim, then cab over a run in one pass: the same samples as the
    // three passes in turn, with the two recursions overlapping. trimGain is applied as
    // given, except that exactly 1 leaves the samples alone and exactly 0 silences them.
    void process (float* samples, int numSamples, float trimGain) noexcept;
    // The same, also keeping the run as it was before the cab in beforeCab (for a cabinet
    // impulse response that takes the cab's place).
    void process (float* samples, int numSamples, float trimGain, float* beforeCab) noexcept;

    // process() for two channels at once: the same samples, with the four recursions
    // overlapping instead of one channel's waiting for the other's.
    static void processPair (OutputEq& left, OutputEq& right, float* x0, float* x1, int numSamples, float trimGain) noexcept;

    // Forgets the remembered values so that the next set() redesigns both sections.
    void forgetSettings() noexcept;
    void reset() noexcept;

    double sampleRate = 44100.0;
    float lastScoop = -1.0f;
    float lastCab = -1.0f;
    Biquad scoopFilter;
    Biquad cabFilter;
};
} // namespace vxb
