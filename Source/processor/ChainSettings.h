#pragma once

#include "dsp/AmpChannel.h"
#include "dsp/GrindChannel.h"

// What the processor feeds its stages: the fixed voicing of the pedal, the bass knob's
// curve and the sub-block rhythm of the signal chain (the smoothing times are the
// parameter table's).
namespace gravelo::chain
{
// Every stage setting and smoother moves once per this many host samples.
inline constexpr int kSubBlock = 32;
inline constexpr int kOversampling = 4;
inline constexpr int kMaxChannels = 2;

// Below this the grind path counts as idle and is not run.
inline constexpr float kGrindIdleLevel = 0.0001f;

// 2 pi x 8 Hz, the corner of the DC blockers.
inline constexpr double kTwoPiTimesDcCornerHz = 50.26548245743669;

// The bass knob's lower half covers more of the shelf's range: 0 -> 0, 5 -> 6, 10 -> 10.
inline float mapBass (float knob) noexcept
{
    return knob <= 5.0f ? 1.2f * knob : (knob - 5.0f) * 0.8f + 6.0f;
}

inline vxb::AmpChannel::Params ampParams (float drive, float presence, float bassKnob, float treble) noexcept
{
    vxb::AmpChannel::Params p;
    p.drive = drive;
    p.presence = presence;
    p.bass = mapBass (bassKnob);
    p.treble = treble;
    p.blend = 10.0f; // fully processed
    p.level = 5.0f;  // unity
    return p;
}

// Only the level is the player's; the voice itself is fixed.
inline vxb::GrindChannel::Params grindParams (float grindLevel) noexcept
{
    vxb::GrindChannel::Params p;
    p.drive = 7.0f;
    p.lowCutHz = 581.0f;
    p.mid = 4.0f;
    p.tone = 5.0f;
    p.level = 0.5f * grindLevel;
    return p;
}

// Settings that only give the filters valid coefficients at prepare time; the first
// parameter update replaces them.
inline vxb::AmpChannel::Params ampPrepareParams() noexcept
{
    return { 5.0f, 5.0f, 5.0f, 5.0f, 10.0f, 5.0f };
}

inline vxb::GrindChannel::Params grindPrepareParams() noexcept
{
    return { 6.0f, 300.0f, 5.0f, 5.0f, 4.0f };
}
} // namespace gravelo::chain
