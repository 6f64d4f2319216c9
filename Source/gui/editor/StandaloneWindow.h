#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The standalone application's window around the pedal.
namespace gravelo::standalone
{
// True when c runs in the standalone application and already sits in its document window.
bool isInStandaloneWindow (juce::Component& c);

// Hides the window's "Options" button, switches to the native title bar and fits the window
// to its content, keeping the content's size. Does nothing outside a document window.
void restyleWindow (juce::Component& editor);
} // namespace gravelo::standalone
