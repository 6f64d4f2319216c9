#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace gravelo::ui
{
// Where a top-level window is on the screen.
struct WindowOnScreen
{
    juce::Rectangle<int> inner;    // the window's own area, in screen pixels
    juce::BorderSize<int> frame;   // what the window manager adds around it (none without one)
    juce::Rectangle<int> workArea; // of the display it is on

    // Maximised, full screen, or larger than the screen (see fillsDisplay in WindowFit.h).
    bool fillsDisplay() const;
};

// Null while the window has no place on the screen yet.
std::optional<WindowOnScreen> windowOnScreen (const juce::Component& window);
} // namespace gravelo::ui
