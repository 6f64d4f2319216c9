#pragma once

#include <cstdint>

namespace artworktest
{
// The textbook 48-bit linear congruential generator (java.util.Random's constants, no seed
// scrambling), written apart from juce::Random so the artwork tests check its sequence too.
struct Lcg48
{
    explicit Lcg48 (int seed) : state ((std::uint64_t) (std::int64_t) seed & kMask) {}

    float nextFloat()
    {
        state = (state * 0x5DEECE66DULL + 0xBULL) & kMask;
        const auto bits = (std::uint32_t) (state >> 16);
        const float f = (float) bits * (1.0f / 4294967296.0f);
        return f < 1.0f ? f : 0.99999988f; // the top few values would round up to 1
    }

    static constexpr std::uint64_t kMask = (1ULL << 48) - 1;
    std::uint64_t state;
};
} // namespace artworktest
