#include "gui/editor/EditorConstrainer.h"

#include "gui/editor/StandaloneWindow.h"
#include "gui/editor/WindowFit.h"
#include "gui/editor/WindowPlacement.h"

namespace
{
std::optional<gravelo::standalone::WindowOnScreen> standaloneWindowOf (juce::Component& editor)
{
    if (! gravelo::standalone::isInStandaloneWindow (editor))
        return std::nullopt;
    return gravelo::standalone::windowOnScreen (*editor.getTopLevelComponent());
}
} // namespace

EditorConstrainer::EditorConstrainer (juce::Component& e) : editor (e)
{
}

bool EditorConstrainer::windowFillsDisplay() const
{
    const auto window = standaloneWindowOf (editor);
    return window.has_value() && window->fillsDisplay();
}

void EditorConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                     const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft,
                                     bool stretchingBottom, bool stretchingRight)
{
    if (holdingSize)
    {
        bounds = previous;
        return;
    }

    const auto window = standaloneWindowOf (editor);

    // The window manager has given the window the whole display: so does the pedal.
    if (window.has_value() && window->fillsDisplay())
        return;

    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, stretchingTop, stretchingLeft,
                                                   stretchingBottom, stretchingRight);
    if (! window.has_value())
        return;

    const auto room = gravelo::standalone::roomToGrow (editor.getScreenPosition(), window->frame, window->workArea,
                                                       { previous.getWidth(), previous.getHeight() });
    bounds = gravelo::standalone::shrinkToRoom (bounds, room, getFixedAspectRatio(), { getMinimumWidth(), getMinimumHeight() });
}
