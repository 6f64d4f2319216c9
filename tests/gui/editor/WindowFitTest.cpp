#include "gui/editor/WindowFit.h"

#include <gtest/gtest.h>

using namespace gravelo::ui;
using Rect = juce::Rectangle<int>;

namespace
{
const juce::Point<int> kDesign { 690, 596 };
} // namespace

TEST (WindowFit, ThePedalIsScaledToFitAndCentred)
{
    const struct
    {
        Rect area;
        juce::Rectangle<float> pedal;
    } cases[] = {
        // A maximised window on 1600 x 1200 under a 19-pixel title bar: the height decides.
        { { 0, 0, 1600, 1181 }, { (1600.0f - 690.0f * 1181.0f / 596.0f) / 2.0f, 0.0f, 690.0f * 1181.0f / 596.0f, 1181.0f } },
        // A tall area: the width decides, the pedal sits in the middle vertically.
        { { 0, 30, 690, 1000 }, { 0.0f, 30.0f + (1000.0f - 596.0f) / 2.0f, 690.0f, 596.0f } },
        // Exactly the design's ratio: the whole area.
        { { 10, 20, 1035, 894 }, { 10.0f, 20.0f, 1035.0f, 894.0f } },
    };
    for (const auto& c : cases)
    {
        const auto got = pedalWithin (c.area, kDesign);
        EXPECT_NEAR (got.getX(), c.pedal.getX(), 1e-3) << c.area.toString();
        EXPECT_NEAR (got.getY(), c.pedal.getY(), 1e-3) << c.area.toString();
        EXPECT_NEAR (got.getWidth(), c.pedal.getWidth(), 1e-3) << c.area.toString();
        EXPECT_NEAR (got.getHeight(), c.pedal.getHeight(), 1e-3) << c.area.toString();
        EXPECT_NEAR (got.getWidth() / got.getHeight(), 690.0f / 596.0f, 1e-4) << "never stretched";
    }
}

TEST (WindowFit, AWindowFillsTheDisplayWhenItsFrameCoversTheWorkArea)
{
    const Rect workArea { 0, 0, 1600, 1170 }, wholeScreen { 0, 0, 1600, 1200 }; // a 30-pixel panel below
    EXPECT_TRUE (fillsDisplay ({ -1, -1, 1602, 1172 }, workArea)) << "maximised: the frame's borders reach past the edges";
    EXPECT_TRUE (fillsDisplay (wholeScreen, workArea)) << "full screen";
    EXPECT_TRUE (fillsDisplay ({ -50, -20, 1800, 1300 }, workArea)) << "larger than the screen";
    EXPECT_FALSE (fillsDisplay ({ 454, 288, 692, 622 }, workArea)) << "an ordinary window";
    EXPECT_FALSE (fillsDisplay ({ 0, 0, 1600, 1100 }, workArea)) << "as wide, not as tall";
}

TEST (WindowFit, GrowingStopsAtTheWorkArea)
{
    // Openbox's frame: 1 pixel each side, a 20-pixel title bar, a 5-pixel handle at the bottom.
    const juce::BorderSize<int> frame { 20, 1, 5, 1 };
    const Rect workArea { 0, 0, 1600, 1200 };
    const double ratio = 690.0 / 596.0;
    const juce::Point<int> minimum { 483, 417 };

    const auto room = roomToGrow ({ 455, 308 }, frame, workArea, { 690, 596 });
    EXPECT_EQ (room, juce::Point<int> (1600 - 1 - 455, 1200 - 5 - 308));

    const struct
    {
        Rect wanted, expected;
        const char* what;
    } cases[] = {
        { { 0, 0, 800, 691 }, { 0, 0, 800, 691 }, "inside the room: unchanged" },
        { { 0, 0, 1380, 1192 }, { 0, 0, 1026, 886 }, "past the bottom: as large as fits, same ratio" },
        { { 5, 7, 1200, 1036 }, { 5, 7, 1026, 886 }, "the top-left stays" },
    };
    for (const auto& c : cases)
    {
        const auto got = shrinkToRoom (c.wanted, room, ratio, minimum);
        EXPECT_EQ (got, c.expected) << c.what;
        EXPECT_LE (got.getWidth(), room.x) << c.what;
        EXPECT_LE (got.getHeight(), room.y) << c.what;
        EXPECT_NEAR ((double) got.getWidth() / got.getHeight(), ratio, 0.003) << c.what;
    }
}

TEST (WindowFit, AWindowAlreadyTooLargeIsNotShrunkByIt)
{
    // Opened at a large saved scale low on the screen: there is no room, but what it has stays.
    const auto room = roomToGrow ({ 100, 900 }, {}, { 0, 0, 1600, 1200 }, { 1035, 894 });
    EXPECT_EQ (room, juce::Point<int> (1500, 894));
    EXPECT_EQ (shrinkToRoom ({ 0, 0, 1035, 894 }, room, 690.0 / 596.0, { 483, 417 }), Rect (0, 0, 1035, 894));

    // And never below the smallest size, whatever the room.
    EXPECT_EQ (shrinkToRoom ({ 0, 0, 690, 596 }, { 300, 200 }, 690.0 / 596.0, { 483, 417 }), Rect (0, 0, 483, 417));
}
