#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace testsupport
{
// A folder name under the temporary folder that no other test process picks: ctest runs tests
// in parallel, and two processes asking for the first free "name (2)" at once got the same
// folder, which the first to finish then deleted under the other.
inline juce::File uniqueTempFolder (const juce::String& prefix)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + "-" + juce::Uuid().toString());
}

// A fresh folder of the test's own under the temporary folder, removed afterwards.
class ScratchFolderTest : public ::testing::Test
{
protected:
    juce::File scratch = uniqueTempFolder ("gravelo-scratch");

    void SetUp() override { ASSERT_TRUE (scratch.createDirectory()); }
    void TearDown() override { scratch.deleteRecursively(); }
};
} // namespace testsupport
