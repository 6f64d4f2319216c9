/*
 * Pure screen geometry for the pedal and its window. pedalWithin scales the design uniformly and
 * centres it, fillsDisplay compares a frame with a work area, roomToGrow measures how large
 * content may get before the frame meets the work area's edge, and shrinkToRoom fits a size into
 * such room while keeping its ratio.
 */
#include "gui/editor/WindowFit.h"

namespace gravelo::ui
{
juce::Rectangle<float> pedalWithin (juce::Rectangle<int> area, juce::Point<int> design)
{
    // The smaller ratio wins, so the pedal touches two opposite sides: a 1000x500 area and a
    // 500x400 design give min(2, 1.25) = 1.25, a 625x500 pedal at x offset 187.5.
    const float scale = juce::jmin ((float) area.getWidth() / (float) design.x, (float) area.getHeight() / (float) design.y);
    const float w = (float) design.x * scale, h = (float) design.y * scale;
    return { (float) area.getX() + ((float) area.getWidth() - w) * 0.5f,
             (float) area.getY() + ((float) area.getHeight() - h) * 0.5f, w, h };
}

bool fillsDisplay (juce::Rectangle<int> frame, juce::Rectangle<int> workArea)
{
    // An empty work area never counts as filled.
    return ! workArea.isEmpty() && frame.contains (workArea);
}

juce::Point<int> roomToGrow (juce::Point<int> contentTopLeft, juce::BorderSize<int> frame,
                             juce::Rectangle<int> workArea, juce::Point<int> current)
{
    // Room runs from the content's top-left to the work area's edge, less the frame's right or
    // bottom border; jmax keeps it from dropping below current.
    return { juce::jmax (current.x, workArea.getRight() - frame.getRight() - contentTopLeft.x),
             juce::jmax (current.y, workArea.getBottom() - frame.getBottom() - contentTopLeft.y) };
}

juce::Rectangle<int> shrinkToRoom (juce::Rectangle<int> wanted, juce::Point<int> room, double ratio,
                                   juce::Point<int> minimum)
{
    if (wanted.getWidth() <= room.x && wanted.getHeight() <= room.y)
        return wanted;

    // The largest size of the ratio inside the room, whole pixels, never past the room.
    int w = juce::jmin (room.x, (int) std::floor ((double) room.y * ratio));
    // Example: room 800x600, ratio 1.5: w = min(800, 900) = 800, h = min(600, 533) = 533. The
    // minimum clamps below take precedence over the room.
    int h = juce::jmin (room.y, juce::roundToInt ((double) w / ratio));
    w = juce::jmax (w, minimum.x);
    h = juce::jmax (h, minimum.y);
    return wanted.withSize (w, h);
}
} // namespace gravelo::ui
