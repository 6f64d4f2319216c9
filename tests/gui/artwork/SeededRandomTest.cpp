/*
 * Checks that artwork::SeededRandom, started from the same int seed, draws exactly juce::Random's
 * nextFloat sequence, whether taken one at a time, in bulk with fill, or after skip jumps ahead.
 */
#include "gui/artwork/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST (SeededRandom, DrawsJuceRandomsSequenceOneAtATimeAndInBulk)
{
    // Negative seeds and both int extremes are included, so any conversion of the seed must match
    // juce::Random's.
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

TEST (SeededRandom, SkippingLandsWhereThatManyDrawsWould)
{
    for (const int seed : { 0, 690614, -7 })
        for (const juce::uint64 count : { 0ULL, 1ULL, 2ULL, 7ULL, 8ULL, 1000ULL, 4139ULL, 3ULL * 1380 * 596 })
        {
            juce::Random reference (seed);
            for (juce::uint64 i = 0; i < count; ++i)
                reference.nextFloat();
            artwork::SeededRandom skipped (seed);
            // Only the five draws after the skip are compared; a count of zero must leave the
            // generator untouched.
            skipped.skip (count);
            for (int i = 0; i < 5; ++i)
                ASSERT_EQ (skipped.nextFloat(), reference.nextFloat()) << "seed " << seed << ", skipped " << count;
        }
}
