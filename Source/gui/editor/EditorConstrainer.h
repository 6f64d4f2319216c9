#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's size rules: the design's aspect ratio between the smallest and largest scale,
// and, in the standalone application's window, the screen too: growing never takes the window
// past the display's work area, and a window that covers the display (maximised or full screen)
// gives the editor the whole of its area, where the pedal is fitted and centred.
class EditorConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit EditorConstrainer (juce::Component& editor);

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override;

    // True when the editor sits in the standalone window and that window covers the work area
    // of its display.
    bool windowFillsDisplay() const;

    // While true, every size asked for is refused: the window around the editor is being
    // rebuilt and lays its content out at passing sizes the pedal must not follow.
    bool holdingSize = false;

private:
    juce::Component& editor;
};
