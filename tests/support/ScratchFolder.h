#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace testsupport
{
// A fresh folder of the test's own under the temporary folder, removed afterwards.
class ScratchFolderTest : public ::testing::Test
{
protected:
    juce::File scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("gravelo-scratch", "");

    void SetUp() override { ASSERT_TRUE (scratch.createDirectory()); }
    void TearDown() override { scratch.deleteRecursively(); }
};
} // namespace testsupport
