#include "gui/artwork/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST (SeededRandom, DrawsJuceRandomsSequenceOneAtATimeAndInBulk)
{
    for (const int seed : { 0, 11, 424242, 690614, -7, INT_MIN, INT_MAX })
    {
        juce::Random reference (seed);
        artwork::SeededRandom single (seed), bulk (seed);

        // An odd count leaves a tail after the blocks; the second fill starts mid-sequence.
        std::vector<float> filled (1003);
        bulk.fill (filled.data(), 500);
        bulk.fill (filled.data() + 500, 503);

        for (size_t i = 0; i < filled.size(); ++i)
        {
            const float expected = reference.nextFloat();
            ASSERT_EQ (single.nextFloat(), expected) << "seed " << seed << ", draw " << i;
            ASSERT_EQ (filled[i], expected) << "seed " << seed << ", draw " << i;
        }
    }
}
