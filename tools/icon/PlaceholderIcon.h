#pragma once

#include <juce_graphics/juce_graphics.h>

// Stand-in application icon until the pedal artwork can draw the real one: a stomp box seen
// from above (enclosure, a grind knob, a footswitch and its lamp) on a transparent square.
juce::Image drawPlaceholderIcon (int size);
