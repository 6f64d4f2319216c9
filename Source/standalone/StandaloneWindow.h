#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The standalone application's window around the pedal.
class VextromBassEditor;

namespace gravelo::standalone
{
// The pedal's editor in c or anywhere below it, or null.
VextromBassEditor* editorIn (juce::Component& c);

// Hides the window's "Options" button, switches to the native title bar and fits the window
// to its content, keeping the content's size. Does nothing outside a document window.
void restyleWindow (juce::Component& editor);

// Switches the window to the native title bar, keeping its content's size. Done before the
// window is first shown, the window system makes one window for it instead of two, and the
// window manager places it once, where it was asked to (see framePosition).
void useNativeTitleBar (juce::DocumentWindow& window);
} // namespace gravelo::standalone
