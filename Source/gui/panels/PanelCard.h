#pragma once

#include <juce_graphics/juce_graphics.h>

// The card that the settings and audio panels lay over the pedal: centred, on a dimmed
// ground, with a drop shadow, rounded and outlined in the theme's colours.
namespace gravelo::ui
{
// A card of the given size centred in the panel; odd leftovers round toward zero, as C++
// integer division does, so a card larger than the panel overhangs by the same amount.
juce::Rectangle<int> centredCard (int panelWidth, int panelHeight, int cardWidth, int cardHeight);

// Dims the whole panel, then draws the card's shadow, fill and outline.
void paintCard (juce::Graphics&, juce::Rectangle<int> panel, juce::Rectangle<int> card);
} // namespace gravelo::ui
