/*
 * Fills the pedal's rounded outline with a fixed shade colour, hidden and click-through until
 * shown.
 */
#include "gui/widgets/PedalShade.h"

#include "gui/lookandfeel/Palette.h"

PedalShade::PedalShade()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

PedalShade::~PedalShade() = default;

void PedalShade::setPedal (juce::Rectangle<int> pedalArea, float cornerRadius)
{
    // Only the part inside the parent is a component; the outline keeps its true corners.
    const auto parent = getParentComponent() != nullptr ? getParentComponent()->getLocalBounds() : pedalArea;
    const auto shown = pedalArea.getIntersection (parent);
    setBounds (shown);
    // A pedal at x -10 in its parent gives bounds from x 0 and an outline from x -10.
    pedal = pedalArea.toFloat() - shown.getPosition().toFloat();
    corner = cornerRadius;
}

void PedalShade::paint (juce::Graphics& g)
{
    juce::Path outline;
    outline.addRoundedRectangle (pedal, corner);
    g.setColour (juce::Colour (palette::signs::bypassShade));
    g.fillPath (outline);
}
