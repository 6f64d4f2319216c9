#pragma once

#include "dsp/Biquad.h"

// Distortion voice running beside the amp channel at the oversampled rate: four high-pass
// sections around an asymmetric clipper, a mid and a tone control. Its output already
// carries its level and is added to the amp channel's output.
namespace vxb
{
// What setParams makes of a record besides the stages' coefficients (see AmpChannelGains).
struct GrindChannelGains
{
    double sampleRate = 44100.0;
    float preGain = 1.0f;
    float outGain = 1.0f;
    float mix = 0.3f;
};

class GrindChannel : public GrindChannelGains
{
public:
    struct Params
    {
        float drive = 6.0f;
        float lowCutHz = 300.0f; // corner of the four high-pass sections
        float mid = 5.0f;        // 5 = flat
        float tone = 5.0f;       // 0 .. 10
        float level = 4.0f;      // 0 .. 10

        bool operator== (const Params& o) const noexcept
        {
            return drive == o.drive && lowCutHz == o.lowCutHz && mid == o.mid && tone == o.tone && level == o.level;
        }
        bool operator!= (const Params& o) const noexcept { return ! (*this == o); }
    };

    static constexpr int kNumStages = 9;
    static constexpr float kSecondStageSlope = 1.4f; // tanh (1.4 s) after the clipper

    // Retunes coefficients and gains; filter states are left alone.
    void setParams (const Params& params) noexcept;

    float process (float x) noexcept;

    // Clears the nine filter states and the DC blocker's history.
    void reset() noexcept;

    // Takes over another channel's coefficients and gains, keeping this channel's filter states
    // and DC blocker (its coefficient included).
    void copySettingsFrom (const GrindChannel& other) noexcept;

    // Soft limit towards +1 for positive u, 0.8 tanh for negative u.
    static float clip (float u) noexcept;

    // sampleRate and the gains come from GrindChannelGains; a new coefficient or gain belongs
    // there (or in the stages), never here, or the mono chain's copy would miss it.
    Biquad stages[kNumStages];
    DcBlocker dc;
};
} // namespace vxb
