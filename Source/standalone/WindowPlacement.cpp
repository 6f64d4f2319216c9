/*
 * Works out the window frame's screen position and keeps it under windowX and windowY, storing
 * nothing while the window fills its display. On restore it clamps the stored position to a
 * display. WindowPositionAtClose takes the position before the wrapper's window is destroyed and
 * writes it back afterwards.
 */
#include "standalone/WindowPlacement.h"

namespace gravelo::standalone
{
juce::Point<int> framePosition (const juce::Component& window)
{
    const auto inner = window.getScreenPosition();
    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return inner - juce::Point<int> (frame->getLeft(), frame->getTop());
    return inner;
}

std::optional<juce::Point<int>> positionToStore (const juce::Component& window)
{
    // Only a known display that the window fills withholds the position; when windowOnScreen finds
    // nothing, the position is stored.
    if (const auto onScreen = ui::windowOnScreen (window); onScreen.has_value() && onScreen->fillsDisplay())
        return std::nullopt;
    return framePosition (window);
}

void storeWindowPosition (juce::PropertySet& settings, juce::Point<int> position)
{
    settings.setValue ("windowX", position.x);
    settings.setValue ("windowY", position.y);
}

void restoreWindowPosition (juce::Component& window, const juce::PropertySet& settings)
{
    // Both keys are needed; otherwise the window stays where it is.
    if (! settings.containsKey ("windowX") || ! settings.containsKey ("windowY"))
        return;

    const juce::Point<int> stored (settings.getIntValue ("windowX"), settings.getIntValue ("windowY"));
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getBounds().withPosition (stored));
    // No display holds the window at the stored position: it stays where it is.
    if (display == nullptr)
        return;

    const auto area = display->userArea;
    // jmax keeps the range from inverting for a window wider than the area. On a display 1920
    // wide, a 600-wide window stored at x 1800 goes to 1320, and a 2000-wide one goes to 0.
    window.setTopLeftPosition (juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - window.getWidth()), stored.x),
                               juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - window.getHeight()), stored.y));
}

WindowPositionAtClose::WindowPositionAtClose (const juce::PropertySet& settings, const juce::Component& window)
    : position (positionToStore (window))
{
    if (settings.containsKey ("windowX") && settings.containsKey ("windowY"))
        storedBefore = std::make_pair (settings.getValue ("windowX"), settings.getValue ("windowY"));
}

void WindowPositionAtClose::applyTo (juce::PropertySet& settings) const
{
    if (position.has_value())
    {
        storeWindowPosition (settings, *position);
    }
    else if (storedBefore.has_value())
    {
        settings.setValue ("windowX", storedBefore->first);
        settings.setValue ("windowY", storedBefore->second);
    }
    else
    {
        // The window filled its display and nothing was stored before. Removing the keys undoes
        // what the wrapper wrote, so restoreWindowPosition leaves the window alone.
        settings.removeValue ("windowX");
        settings.removeValue ("windowY");
    }
}
} // namespace gravelo::standalone
