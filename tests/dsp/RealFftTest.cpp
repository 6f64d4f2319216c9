/*
 * Tests vxb::RealFft in both directions over seeded random input: each forward result is measured
 * against a direct summation, and the inverse of that result must return the original samples,
 * which ties the two transforms' scaling together.
 */
#include "dsp/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
}

// Every bin against the DFT's own sum, worked out in double precision, from 4 to 4096 points.
TEST (RealFft, ForwardIsTheDiscreteFourierTransformAndInverseUndoesIt)
{
    // A fixed seed, so a failure repeats with the same samples.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    for (int n : { 4, 8, 16, 64, 512, 4096 })
    {
        SCOPED_TRACE (n);
        std::vector<float> x ((size_t) n);
        for (auto& v : x)
            v = uniform (rng);

        vxb::RealFft fft (n);
        // A real input of n points has only n/2 + 1 distinct bins; for 8 points that is 5, bins 0
        // and 4 having no mirror.
        ASSERT_EQ (fft.numBins(), n / 2 + 1);
        std::vector<float> re ((size_t) fft.numBins()), im ((size_t) fft.numBins());
        fft.forward (x.data(), re.data(), im.data());

        double worst = 0.0;
        for (int k = 0; k <= n / 2; ++k)
        {
            double sr = 0.0, si = 0.0;
            for (int t = 0; t < n; ++t)
            {
                sr += x[(size_t) t] * std::cos (2.0 * kPi * k * t / n);
                // Subtracted because the forward transform's kernel is exp(-2πikt/n), making the
                // imaginary part minus the sine sum.
                si -= x[(size_t) t] * std::sin (2.0 * kPi * k * t / n);
            }
            worst = std::max ({ worst, std::abs (re[(size_t) k] - sr), std::abs (im[(size_t) k] - si) });
        }
        // Float rounding grows with the size's logarithm and the sum's square root.
        EXPECT_LT (worst, 2e-6 * std::sqrt ((double) n) * std::log2 ((double) n)) << "largest bin error";

        std::vector<float> back ((size_t) n);
        // back is compared straight with x, so inverse must apply the 1/n scaling itself.
        fft.inverse (re.data(), im.data(), back.data());
        for (int t = 0; t < n; ++t)
            ASSERT_NEAR (back[(size_t) t], x[(size_t) t], 2e-6) << "sample " << t;
    }
}
