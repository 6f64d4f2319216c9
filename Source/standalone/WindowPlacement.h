#pragma once

#include "gui/editor/WindowOnScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Where the standalone window is on the screen, and what of it to remember.
namespace gravelo::standalone
{
// Where the window's frame (title bar and borders) begins on the screen: the position to store
// for it. Restoring places the window before the window manager has framed it, and a window
// manager takes that position as the frame's, so storing the inner area's position would move
// the window by the frame's size at every start. Without a window manager there is no frame and
// both are the same.
juce::Point<int> framePosition (const juce::Component& window);

// The position to store under the standalone wrapper's keys, or nothing while the window fills
// its display: a maximised window comes back where it was before it was maximised.
std::optional<juce::Point<int>> positionToStore (const juce::Component& window);

void storeWindowPosition (juce::PropertySet& settings, juce::Point<int> framePosition);

// Puts the window at the stored position again, kept on its display for the window's present
// size. The wrapper placed it before the window switched to the native title bar, keeping it on
// the screen at the size it had with JUCE's own title bar and border, which can move a window
// that was low on the screen up by a few pixels at every start.
void restoreWindowPosition (juce::Component& window, const juce::PropertySet& settings);

// The wrapper's window writes its inner area's position into the settings as it is destroyed.
// Taken just before that, this puts the right position back just after: the frame's, or, for a
// window that filled its display, whatever was stored before (nothing, if nothing was).
class WindowPositionAtClose
{
public:
    WindowPositionAtClose (const juce::PropertySet& settings, const juce::Component& window);
    void applyTo (juce::PropertySet& settings) const;

private:
    std::optional<juce::Point<int>> position;
    std::optional<std::pair<juce::String, juce::String>> storedBefore;
};
} // namespace gravelo::standalone
