#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <limits>

namespace artwork
{
// juce::Random's generator (the 48-bit linear congruential one), draw for draw the same
// sequence, but inline and able to fill a buffer: per-pixel loops make millions of draws, and
// both an out-of-line call per draw and the chain of dependent multiplications cost more than
// the arithmetic itself.
class SeededRandom
{
public:
    explicit SeededRandom (int seed) noexcept : state ((juce::uint64) (juce::int64) seed) {}

    float nextFloat() noexcept
    {
        state = advance (state, 0);
        return toFloat (state);
    }

    // The next count draws, exactly as count calls of nextFloat() would give them. Each block's
    // states are computed straight from the block's first state (x -> a^k x + c_k), so the
    // multiplications do not wait for one another.
    void fill (float* out, int count) noexcept
    {
        int i = 0;

        for (; i + kBlock <= count; i += kBlock)
        {
            for (int k = 0; k < kBlock; ++k)
                out[i + k] = toFloat (advance (state, k));
            state = advance (state, kBlock - 1);
        }

        for (; i < count; ++i)
            out[i] = nextFloat();
    }

    // Moves on by count draws without making them (the state count calls of nextFloat() would
    // leave), in a number of steps that grows with the logarithm of count: a band of an image
    // can start its stream where the bands above it end.
    void skip (juce::uint64 count) noexcept
    {
        Jump step { 0x5deece66dULL, 11 }, total { 1, 0 };
        for (; count != 0; count >>= 1)
        {
            if ((count & 1) != 0)
                total = { (total.multiplier * step.multiplier) & kMask, (total.increment * step.multiplier + step.increment) & kMask };
            step = { (step.multiplier * step.multiplier) & kMask, (step.increment * step.multiplier + step.increment) & kMask };
        }
        state = (state * total.multiplier + total.increment) & kMask;
    }

private:
    static constexpr int kBlock = 8;
    static constexpr juce::uint64 kMask = 0xffffffffffffULL;

    struct Jump
    {
        juce::uint64 multiplier, increment;
    };

    // The state k + 1 steps on: the single step x -> (0x5deece66d x + 11) mod 2^48 composed k + 1 times.
    static constexpr auto kJumps = [] {
        std::array<Jump, kBlock> jumps {};
        Jump j { 0x5deece66dULL, 11 };
        for (auto& slot : jumps)
        {
            slot = j;
            j = { (j.multiplier * 0x5deece66dULL) & kMask, (j.increment * 0x5deece66dULL + 11) & kMask };
        }
        return jumps;
    }();

    static juce::uint64 advance (juce::uint64 s, int k) noexcept
    {
        return (s * kJumps[(size_t) k].multiplier + kJumps[(size_t) k].increment) & kMask;
    }

    // The top 32 of the 48 state bits, scaled as juce::Random::nextFloat() scales them into [0, 1).
    static float toFloat (juce::uint64 s) noexcept
    {
        const float f = (float) (juce::uint32) (s >> 16) / 4294967296.0f;
        return f == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : f;
    }

    juce::uint64 state;
};
} // namespace artwork
