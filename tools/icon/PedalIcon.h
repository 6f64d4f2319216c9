#pragma once

#include <juce_graphics/juce_graphics.h>

// The application icon: a small stomp box drawn by the pedal's own artwork (powder-coated
// body, wear, bevel, corner screws) with the maker's mark in its middle, on a transparent
// square with room for its shadow. The same size always gives the same pixels.
juce::Image drawPedalIcon (int size);
