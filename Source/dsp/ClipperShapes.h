#pragma once

// The shapes of the two clippers, named once for their plain per-sample forms (AmpChannel,
// GrindChannel) and their vector forms (VectorMath, ClipperFits).
namespace vxb::clipper
{
// The amp channel: u / (|u|^p + 1)^(1/p), a near-hard clip at +-1 with a smooth knee.
inline constexpr float kAmpExponent = 19.119f;

// The grind channel, asymmetric: u / (u^2.5 + 1)^0.4 above zero, 0.8 tanh (1.25 u) below.
inline constexpr float kGrindPositiveExponent = 2.5f;
inline constexpr float kGrindPositiveInverse = 0.4f;
inline constexpr float kGrindNegativeScale = 0.8f;
inline constexpr float kGrindNegativeSlope = 1.25f;
} // namespace vxb::clipper
