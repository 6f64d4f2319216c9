#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What fills a window around a fitted pedal (a maximised or full-screen standalone window):
// each margin continues the pedal view's edge beside it. Every row of a side margin (every
// column of a top or bottom one) takes the mean tone of the view's outermost band there,
// smoothed along the edge so the grain does not streak, and the view's film grain is laid
// over it: the backdrop's tone, vignette and texture run on without a step in either theme.
class PedalSurround
{
public:
    // Fills `whole` outside `pedal` (where the view is drawn, in the same coordinates).
    void paint (juce::Graphics&, juce::Component& view, juce::Rectangle<float> pedal, juce::Rectangle<int> whole);

    // The view's edges look different now (another theme).
    void invalidate() { edges = {}; }

    enum Side
    {
        left,
        right,
        top,
        bottom
    };

    // One image per side: 1 pixel wide (left, right) or tall (top, bottom), one pixel per
    // pixel of the pedal's edge on screen.
    static std::array<juce::Image, 4> edgeStrips (juce::Component& view, float pixelsPerUnit);

private:
    std::array<juce::Image, 4> edges;
    juce::Image grain;
    juce::Point<int> edgesFor; // the pedal's size on screen they were made for
};
