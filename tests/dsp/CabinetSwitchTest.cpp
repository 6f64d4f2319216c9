#include "dsp/CabinetSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double kFs = 48000.0;

// Two sides through the switch in runs of `run`: the built-in cab's output is `builtIn`, the
// signal before the cab `before`. Returns each side's output.
struct Sides
{
    std::vector<float> builtIn, before;
    std::vector<std::vector<float>> out;

    Sides (int n) : builtIn ((size_t) n), before ((size_t) n), out (2, std::vector<float> ((size_t) n))
    {
        for (int i = 0; i < n; ++i)
        {
            before[(size_t) i] = 0.5f * std::sin (0.01f * (float) i);
            builtIn[(size_t) i] = -0.25f; // nothing a response or a fade could make by accident
        }
    }

    void through (vxb::CabinetSwitch& cabinet, int from, int to, float cab, int run = 32)
    {
        for (int start = from; start < to; start += run)
        {
            const int len = std::min (run, to - start);
            for (auto& side : out)
                std::copy (builtIn.begin() + start, builtIn.begin() + start + len, side.begin() + start);
            float* sides[] = { out[0].data() + start, out[1].data() + start };
            const float* pre[] = { before.data() + start, before.data() + start };
            cabinet.process (sides, pre, 2, len, cab);
        }
    }
};

vxb::CabinetConvolver response (std::vector<float> left, std::vector<float> right = {})
{
    const float* channels[] = { left.data(), right.empty() ? nullptr : right.data() };
    return vxb::CabinetConvolver (channels, right.empty() ? 1 : 2, (int) left.size());
}
} // namespace

TEST (CabinetSwitch, WithoutAResponseItIsTheBuiltInCab)
{
    vxb::CabinetSwitch cabinet;
    cabinet.prepare (kFs);
    EXPECT_TRUE (cabinet.isBuiltInOnly());
    vxb::CabinetConvolver none;
    ASSERT_TRUE (cabinet.switchTo (&none)); // forgetting with nothing loaded
    EXPECT_TRUE (cabinet.isBuiltInOnly());
}

// From the built-in cab to a response in 30 ms, linearly, and back again; what faded out comes
// back once, and no switch is taken while a fade runs.
TEST (CabinetSwitch, CrossfadesBothWaysOverThirtyMilliseconds)
{
    vxb::CabinetSwitch cabinet;
    cabinet.prepare (kFs);
    const int fade = (int) std::lround (0.03 * kFs);
    ASSERT_EQ (cabinet.fadeSamples(), fade);

    auto half = response ({ 0.5f }); // h * x = x / 2
    vxb::CabinetConvolver builtIn;
    Sides run (4 * fade);

    ASSERT_TRUE (cabinet.switchTo (&half));
    EXPECT_FALSE (cabinet.isBuiltInOnly());
    EXPECT_FALSE (cabinet.switchTo (&builtIn)) << "a fade is running";
    run.through (cabinet, 0, 2 * fade, 1.0f);
    for (int i = 0; i < 2 * fade; ++i)
    {
        const float g = std::min (1.0f, (float) (i + 1) / (float) fade);
        const float expected = (1.0f - g) * run.builtIn[(size_t) i] + g * 0.5f * run.before[(size_t) i];
        ASSERT_NEAR (run.out[0][(size_t) i], expected, 1e-7f) << "sample " << i;
        ASSERT_EQ (run.out[1][(size_t) i], run.out[0][(size_t) i]);
    }
    EXPECT_EQ (cabinet.takeFadedOut(), nullptr) << "the built-in cab is nobody's to free";

    ASSERT_TRUE (cabinet.switchTo (&builtIn));
    run.through (cabinet, 2 * fade, 4 * fade, 1.0f);
    for (int i = 2 * fade; i < 4 * fade; ++i)
    {
        const float g = std::min (1.0f, (float) (i - 2 * fade + 1) / (float) fade);
        const float expected = (1.0f - g) * 0.5f * run.before[(size_t) i] + g * run.builtIn[(size_t) i];
        ASSERT_NEAR (run.out[0][(size_t) i], expected, 1e-7f) << "sample " << i;
    }
    EXPECT_TRUE (cabinet.isBuiltInOnly());
    EXPECT_FALSE (cabinet.canSwitch()) << "until the faded-out response is taken back";
    EXPECT_EQ (cabinet.takeFadedOut(), &half);
    EXPECT_EQ (cabinet.takeFadedOut(), nullptr);
    EXPECT_TRUE (cabinet.canSwitch());
}

// With a response in place the CAB switch's share mixes it: (1 - c) x + c (h * x); off, the
// response rests and starts again from silence.
TEST (CabinetSwitch, TheCabShareMixesTheResponseWithTheSignalBeforeTheCab)
{
    vxb::CabinetSwitch cabinet;
    cabinet.prepare (kFs);
    std::vector<float> echo (101, 0.0f);
    echo[100] = 1.0f; // h * x = x delayed by 100 samples
    auto delayed = response (echo);
    cabinet.switchTo (&delayed);
    cabinet.finishFade();

    Sides run (3000);
    run.through (cabinet, 0, 1000, 0.25f, 7);
    for (int i = 0; i < 1000; ++i)
    {
        const float wet = i >= 100 ? run.before[(size_t) (i - 100)] : 0.0f;
        ASSERT_NEAR (run.out[0][(size_t) i], 0.75f * run.before[(size_t) i] + 0.25f * wet, 1e-6f) << "sample " << i;
    }
    run.through (cabinet, 1000, 2000, 0.0f);
    for (int i = 1000; i < 2000; ++i)
        ASSERT_EQ (run.out[0][(size_t) i], run.before[(size_t) i]) << "CAB off is the signal itself, sample " << i;
    run.through (cabinet, 2000, 3000, 1.0f);
    for (int i = 2000; i < 3000; ++i)
    {
        const float wet = i >= 2100 ? run.before[(size_t) (i - 100)] : 0.0f;
        ASSERT_NEAR (run.out[0][(size_t) i], wet, 1e-6f) << "back on from silence, sample " << i;
    }
}

TEST (CabinetSwitch, AStereoResponseNeedsBothSidesAndPlaysEachOnItsOwn)
{
    vxb::CabinetSwitch cabinet;
    cabinet.prepare (kFs);
    auto mono = response ({ 1.0f });
    auto stereo = response ({ 1.0f }, { -1.0f });
    cabinet.switchTo (&mono);
    cabinet.finishFade();
    EXPECT_FALSE (cabinet.needsBothSides());
    EXPECT_EQ (cabinet.takeFadedOut(), nullptr);
    cabinet.switchTo (&stereo);
    EXPECT_TRUE (cabinet.needsBothSides());
    cabinet.finishFade();

    Sides run (64);
    run.through (cabinet, 0, 64, 1.0f);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ (run.out[0][(size_t) i], run.before[(size_t) i]);
        EXPECT_EQ (run.out[1][(size_t) i], -run.before[(size_t) i]);
    }
}
