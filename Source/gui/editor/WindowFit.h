#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the pedal goes in its window, and how far the standalone window may grow: pure
// geometry, in screen pixels.
namespace gravelo::ui
{
// The pedal (design size `design`) scaled uniformly to fit `area` and centred in it.
juce::Rectangle<float> pedalWithin (juce::Rectangle<int> area, juce::Point<int> design);

// True when a window whose frame (title bar and borders included) has these bounds covers the
// display's work area: maximised, or full screen, or simply larger than the screen.
bool fillsDisplay (juce::Rectangle<int> frame, juce::Rectangle<int> workArea);

// The largest width and height the window's content may grow to while the window's frame stays
// inside the work area: the content's top-left and the frame's right and bottom borders are
// where they are now. Never less than `current`, so a window that is already too large is not
// shrunk by it.
juce::Point<int> roomToGrow (juce::Point<int> contentTopLeft, juce::BorderSize<int> frame,
                             juce::Rectangle<int> workArea, juce::Point<int> current);

// `wanted` made no larger than `room`, keeping its aspect ratio `ratio` (width / height) and
// its top-left corner; never below `minimum`.
juce::Rectangle<int> shrinkToRoom (juce::Rectangle<int> wanted, juce::Point<int> room, double ratio,
                                   juce::Point<int> minimum);
} // namespace gravelo::ui
