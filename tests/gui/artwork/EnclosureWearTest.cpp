#include "gui/artwork/EnclosureWear.h"

#include <gtest/gtest.h>

// Worn edges crowd the corners: a place is kept with probability 0.25 + 0.75 e^2, e being 1
// at a corner and 0 mid-side. Over the tenth of each side nearest its ends that averages
// 0.9275, over the middle tenth 0.2525, so the corners get 3.67 times as many marks.
TEST (EnclosureWear, EdgeWearCrowdsTheCorners)
{
    juce::Random r (20251109);
    int nearCorner = 0, midSide = 0;
    int perSide[4] {};
    constexpr int kDraws = 40000;

    for (int i = 0; i < kDraws; ++i)
    {
        const float t = artwork::pickRimPlace (r);
        ASSERT_GE (t, 0.0f);
        ASSERT_LT (t, 4.0f);

        const float f = t - std::floor (t);
        ++perSide[(int) t];
        nearCorner += std::min (f, 1.0f - f) < 0.05f ? 1 : 0;
        midSide += std::abs (f - 0.5f) < 0.05f ? 1 : 0;
    }

    const double ratio = (double) nearCorner / midSide;
    EXPECT_GT (ratio, 3.3);
    EXPECT_LT (ratio, 4.1);
    EXPECT_NEAR (midSide, kDraws * 0.1 * 0.2525 / 0.5, 200);

    for (int side : perSide)
        EXPECT_NEAR (side, kDraws / 4, 500);
}
