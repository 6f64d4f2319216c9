#include "dsp/CleanBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Signal
{
    std::vector<std::vector<float>> in;
    explicit Signal (int n) : in (2, std::vector<float> ((size_t) n))
    {
        for (int i = 0; i < n; ++i)
        {
            in[0][(size_t) i] = 0.7f * std::sin (0.013f * (float) i);
            in[1][(size_t) i] = -0.4f * std::sin (0.21f * (float) i + 0.5f);
        }
    }
    float delayed (int ch, int i, int latency) const { return i >= latency ? in[(size_t) ch][(size_t) (i - latency)] : 0.0f; }
};

// Stands for the chain: `wet` of each run is the input delayed by the latency (through a delay
// line of its own), or silence.
std::vector<std::vector<float>> blend (const Signal& s, int latency, int run, float share, bool chainIsADelay)
{
    const int n = (int) s.in[0].size();
    vxb::CleanBlend dry, chain;
    dry.prepare (latency);
    chain.prepare (latency);
    auto out = s.in;
    for (int start = 0; start < n; start += run)
    {
        const int len = std::min (run, n - start);
        float* sides[] = { out[0].data() + start, out[1].data() + start };
        dry.capture (sides, 2, len);
        // The chain's own delay line: its output is its delayed input, all of it.
        chain.capture (sides, 2, len);
        for (auto* side : sides)
            std::fill (side, side + len, 0.0f);
        if (chainIsADelay)
            chain.mix (sides, 2, len, 1.0f);
        dry.mix (sides, 2, len, share);
    }
    return out;
}
} // namespace

TEST (CleanBlend, FullBlendIsTheInputAlignedWithTheChain)
{
    const Signal s (700);
    for (int latency : { 0, 4, 64 })
        for (int run : { 1, 5, 32 })
        {
            const auto out = blend (s, latency, run, 1.0f, false);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 700; ++i)
                    ASSERT_EQ (out[(size_t) ch][(size_t) i], s.delayed (ch, i, latency)) << "latency " << latency << ", run " << run << ", sample " << i;
        }
}

// Half and half of two identical aligned signals is the signal, to the bit.
TEST (CleanBlend, HalfBlendOverAChainThatIsItsOwnDelayLineSumsExactly)
{
    const Signal s (700);
    const auto out = blend (s, 4, 13, 0.5f, true);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ (out[(size_t) ch][(size_t) i], s.delayed (ch, i, 4)) << "sample " << i;
}

TEST (CleanBlend, ThePartsAreWeightedByTheShare)
{
    const Signal s (200);
    const auto out = blend (s, 4, 32, 0.3f, true); // (1 - 0.3) d + 0.3 d
    for (int i = 0; i < 200; ++i)
        ASSERT_FLOAT_EQ (out[0][(size_t) i], s.delayed (0, i, 4));
    const auto dryOnly = blend (s, 4, 32, 0.3f, false); // the chain silent: 0.3 d
    for (int i = 0; i < 200; ++i)
        ASSERT_FLOAT_EQ (dryOnly[0][(size_t) i], 0.3f * s.delayed (0, i, 4));
}
