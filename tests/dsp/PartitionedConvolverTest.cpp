#include "dsp/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<float> noise (int n, unsigned seed, float amplitude = 1.0f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = uniform (rng);
    return v;
}

// The convolver's output for the input fed in runs of the given sizes, cycled.
std::vector<float> convolve (const std::vector<float>& ir, const std::vector<float>& in, const std::vector<int>& runs)
{
    vxb::ConvolutionKernel kernel (ir.data(), (int) ir.size());
    vxb::PartitionedConvolver convolver (kernel);
    std::vector<float> out (in.size());
    size_t r = 0;
    for (int start = 0; start < (int) in.size();)
    {
        const int len = std::min (runs[r++ % runs.size()], (int) in.size() - start);
        convolver.process (in.data() + start, out.data() + start, len);
        start += len;
    }
    return out;
}
} // namespace

// Against the convolution sum itself in double precision: responses that end inside the head,
// at and across every stage's border, and far into the last stage, fed in runs of every shape.
TEST (PartitionedConvolver, EqualsTheConvolutionSumWithoutDelay)
{
    const auto in = noise (12000, 1);
    for (int length : { 1, 31, 32, 33, 255, 256, 257, 2047, 2048, 2049, 9000 })
        for (const auto& runs : { std::vector<int> { 32 }, std::vector<int> { 1, 7, 100, 31, 2, 64 }, std::vector<int> { 4096 } })
        {
            SCOPED_TRACE ("length " + std::to_string (length) + ", first run " + std::to_string (runs[0]));
            const auto ir = noise (length, 2 + (unsigned) length, 0.1f);
            const auto out = convolve (ir, in, runs);
            double worst = 0.0;
            for (int i = 0; i < (int) in.size(); ++i)
            {
                double sum = 0.0;
                for (int k = 0; k < length && k <= i; ++k)
                    sum += (double) ir[(size_t) k] * in[(size_t) (i - k)];
                worst = std::max (worst, std::abs (out[(size_t) i] - sum));
            }
            // The sums reach about 0.1 sqrt(length / 3); float rounding stays far below 1e-5 of that.
            EXPECT_LT (worst, 2e-5) << "largest error";
        }
}

TEST (PartitionedConvolver, AUnitImpulseGivesTheInputToTheBit)
{
    const auto in = noise (5000, 3);
    const std::vector<float> unit { 1.0f };
    const auto out = convolve (unit, in, { 1, 33, 500 });
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (out[i], in[i]) << "sample " << i;
}

// Two taps, one in the head and one in each stage in turn: y[n] = 0.5 x[n] - 0.25 x[n - d].
TEST (PartitionedConvolver, TwoTapsGiveTheHandComputedOutput)
{
    const auto in = noise (9000, 4);
    for (int d : { 5, 100, 1500, 6000 })
    {
        std::vector<float> ir ((size_t) d + 1, 0.0f);
        ir.front() = 0.5f;
        ir.back() = -0.25f;
        const auto out = convolve (ir, in, { 32, 17 });
        for (int i = 0; i < (int) in.size(); ++i)
        {
            const float expected = 0.5f * in[(size_t) i] - (i >= d ? 0.25f * in[(size_t) (i - d)] : 0.0f);
            ASSERT_NEAR (out[(size_t) i], expected, 1e-6f) << "delay " << d << ", sample " << i;
        }
    }
}

TEST (PartitionedConvolver, ResetForgetsTheInputAndACopyCarriesOn)
{
    const auto ir = noise (3000, 5, 0.1f);
    const auto in = noise (6000, 6);
    vxb::ConvolutionKernel kernel (ir.data(), (int) ir.size());
    vxb::PartitionedConvolver a (kernel), b (kernel);

    std::vector<float> outA (in.size()), outB (in.size());
    a.process (in.data(), outA.data(), 2500);
    b.copyStateFrom (a);
    a.process (in.data() + 2500, outA.data() + 2500, 3500);
    b.process (in.data() + 2500, outB.data() + 2500, 3500);
    for (size_t i = 2500; i < in.size(); ++i)
        ASSERT_EQ (outA[i], outB[i]) << "sample " << i;

    // After a reset the output is that of a fresh convolver.
    a.reset();
    const auto fresh = convolve (ir, in, { 32 });
    std::vector<float> again (in.size());
    a.process (in.data(), again.data(), (int) in.size());
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (again[i], fresh[i]) << "sample " << i;
}
