#pragma once

#include <cmath>

// One NaN or infinity would poison every recursive filter state downstream until the next
// reset; incoming audio is scrubbed so the chain recovers with the next finite sample.
namespace vxb
{
inline bool containsNonFinite (const float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            return true;
    return false;
}

inline void zeroNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}
} // namespace vxb
