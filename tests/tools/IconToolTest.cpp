// gravelo-icon run as a program: the icon it writes and the sizes it refuses.
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
// Each test gets a fresh scratch folder from ScratchFolderTest that is removed afterwards, so icon
// files written by one case never meet another's.
class IconTool : public testsupport::ScratchFolderTest
{
protected:
    // Runs the icon program with SIZE and OUT as two separately quoted arguments. Its output is
    // thrown away and stdin is closed so it cannot wait for input. The result is its exit code, or
    // -1 when it did not exit by itself.
    static int run (const juce::String& size, const juce::File& out)
    {
        return testsupport::runShell (testsupport::commandLine (GRAVELO_ICON_PATH, { size, out.getFullPathName() })
                                      + " > /dev/null 2>&1 < /dev/null");
    }
};

TEST_F (IconTool, drawsASquareStompBoxWithTransparentCornersTheSameEveryTime)
{
    for (int size : { 48, 256 })
    {
        SCOPED_TRACE (size);
        const auto first = scratch.getChildFile ("first.png"), second = scratch.getChildFile ("second.png");
        // Two runs of the same size into separate files. Comparing their bytes below shows the
        // drawing is deterministic.
        ASSERT_EQ (run (juce::String (size), first), 0);
        ASSERT_EQ (run (juce::String (size), second), 0);

        juce::MemoryBlock a, b;
        ASSERT_TRUE (first.loadFileAsData (a) && second.loadFileAsData (b));
        EXPECT_TRUE (a == b) << "two runs drew different icons";

        const auto icon = juce::ImageFileFormat::loadFrom (first);
        ASSERT_TRUE (icon.isValid());
        EXPECT_EQ (icon.getWidth(), size);
        EXPECT_EQ (icon.getHeight(), size);

        // For size 48: last = 47 and mid = 24. The corners are (0,0), (47,0), (0,47) and (47,47).
        // The body probes sit at x = 12 and 36 (mid ± 48/4) and at y = 8 and 40 (mid ± 48/3).
        const int last = size - 1, mid = size / 2;
        for (auto corner : { juce::Point<int> (0, 0), { last, 0 }, { 0, last }, { last, last } })
            EXPECT_EQ (icon.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();

        // The body is opaque across its middle, between the margins.
        for (auto p : { juce::Point<int> (mid, mid), { mid - size / 4, mid }, { mid + size / 4, mid }, { mid, mid - size / 3 }, { mid, mid + size / 3 } })
            EXPECT_EQ (icon.getPixelAt (p.x, p.y).getAlpha(), 255) << p.toString();
    }
}

TEST_F (IconTool, refusesSizesItCannotDrawAndWritesNothing)
{
    const auto out = scratch.getChildFile ("icon.png");
    // OUT is the same path in every case, so a file left by one refused size would also fail every
    // later case. The empty string still arrives as one empty argument, because shellQuote makes
    // it ''.
    for (const char* size : { "15", "1025", "0", "-48", "big", "" })
    {
        SCOPED_TRACE (size);
        EXPECT_EQ (run (size, out), 2);
        EXPECT_FALSE (out.exists());
    }
}
} // namespace
