/*
 * Checks that artwork::imageOverPixelsOf gives an image that writes straight into the source's
 * memory, keeps that memory alive after the source goes, and is invalid for an invalid source. Two
 * threads, one through each image, fill separate 32-row halves of a 96 x 64 image.
 */
#include "gui/artwork/SharedPixels.h"

#include <gtest/gtest.h>

#include <thread>

// Threads that draw into one image each through an image of their own over its pixels: every
// pixel lands in the shared image, and (under ThreadSanitizer) nothing of JUCE's is shared
// between them.

TEST (SharedPixels, ConcurrentThreadsDrawTheirRowsIntoOneImage)
{
    juce::Image shared (juce::Image::ARGB, 96, 64, true);
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::blue };

    // Each thread gets its own image handle by value; half 0 covers rows 0 to 31, half 1 rows 32
    // to 63.
    auto drawRows = [&] (juce::Image image, int half) {
        for (int round = 0; round < 200; ++round)
        {
            juce::Graphics g (image);
            g.reduceClipRegion (0, 32 * half, 96, 32);
            // Alphas run from 1 to 200 over the rounds, so each fill blends over what the previous
            // round left.
            g.fillAll (colours[half].withAlpha ((juce::uint8) (round % 255 + 1)));
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
            data.setPixelColour (round % 96, 32 * half, colours[half]);
        }
        // A last opaque fill covers the blends and single pixels, so each half ends exactly in its
        // colour.
        juce::Graphics g (image);
        g.reduceClipRegion (0, 32 * half, 96, 32);
        g.fillAll (colours[half]);
    };
    std::thread other (drawRows, artwork::imageOverPixelsOf (shared), 1);
    drawRows (shared, 0);
    other.join();

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ (shared.getPixelAt (x, y), colours[y / 32]) << x << ", " << y;
}

TEST (SharedPixels, IsTheSameMemoryAndKeepsItAlive)
{
    juce::Image over;
    {
        juce::Image source (juce::Image::ARGB, 8, 4, true);
        over = artwork::imageOverPixelsOf (source);
        juce::Graphics (over).fillAll (juce::Colours::green);
        EXPECT_EQ (source.getPixelAt (7, 3), juce::Colours::green);
        source.setPixelAt (0, 0, juce::Colours::white);
        EXPECT_EQ (over.getPixelAt (0, 0), juce::Colours::white);
    }
    EXPECT_EQ (over.getPixelAt (3, 2), juce::Colours::green) << "the source's pixels outlive the source";
    EXPECT_EQ (over.createCopy().getPixelAt (0, 0), juce::Colours::white);
    EXPECT_FALSE (artwork::imageOverPixelsOf ({}).isValid());
}
