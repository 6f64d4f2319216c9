#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vxb
{
// Equal within one float epsilon relative (or the smallest normal absolute): the rule the
// newer JUCE releases use for smoother targets and buffer gains. Kept in one place so the
// processor behaves the same on the older JUCE this project builds against.
inline bool approximatelyEqual (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;
    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace vxb
