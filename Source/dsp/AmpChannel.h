#pragma once

#include "dsp/Biquad.h"

// The pedal's main tone for one channel at the oversampled rate: a fixed voicing network,
// a drive into a smooth hard-knee clipper, and a second network carrying bass, treble
// and presence.
namespace vxb
{
// What setParams makes of a record besides the stages' coefficients: the rate they were made
// for and every gain. One record, so that copySettingsFrom copies all of it by construction.
struct AmpChannelGains
{
    double sampleRate = 44100.0;
    float preGain = 1.0f;
    float shapeExponent = 2.0f;
    float shapeInverse = 0.5f;
    float shapeOutGain = 1.0f;
    float blend = 1.0f;
    float outGain = 1.0f;
};

class AmpChannel : public AmpChannelGains
{
public:
    struct Params
    {
        float drive = 5.0f;    // 0 .. 10
        float presence = 5.0f; // 0 .. 10
        float bass = 5.0f;     // 0 .. 10, already mapped by the caller
        float treble = 5.0f;   // 0 .. 10
        float blend = 10.0f;   // wet share 0 .. 10
        float level = 5.0f;    // 5 = unity

        bool operator== (const Params& o) const noexcept
        {
            return drive == o.drive && presence == o.presence && bass == o.bass && treble == o.treble && blend == o.blend
                && level == o.level;
        }
        bool operator!= (const Params& o) const noexcept { return ! (*this == o); }
    };

    static constexpr int kNumStages = 12;
    static constexpr int kNumPreClipStages = 5;

    // Retunes every stage and gain from the record at the current sampleRate; the filter
    // states are left alone so this may run between any two samples.
    void setParams (const Params& params) noexcept;

    float process (float x) noexcept;

    void reset() noexcept;

    // Takes over another channel's coefficients and gains (what setParams made there), keeping
    // this channel's filter states: cheaper than a second setParams with the same record.
    void copySettingsFrom (const AmpChannel& other) noexcept;

    // Odd-symmetric clipper u / (|u|^p + 1)^(1/p): linear for small u, +-1 for large u.
    static float clip (float u, float p, float inverseP) noexcept;

    // sampleRate and the gains come from AmpChannelGains; a new coefficient or gain belongs
    // there (or in the stages), never here, or the mono chain's copy would miss it.
    Biquad stages[kNumStages];
};
} // namespace vxb
