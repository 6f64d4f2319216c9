#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The cards laid over the pedal mark themselves with these component properties, so the
// look-and-feel can draw their controls as the pedal's own without knowing the cards' classes.
inline const juce::Identifier kCardId { "card" };                     // a card (settings, audio, files)
inline const juce::Identifier kStockSelectorCardId { "stockSelector" }; // holds JUCE's device selector

// The nearest ancestor of c (not c itself) carrying the mark, or nullptr.
inline const juce::Component* markedAncestor (const juce::Component& c, const juce::Identifier& mark)
{
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (p->getProperties().contains (mark))
            return p;
    return nullptr;
}
