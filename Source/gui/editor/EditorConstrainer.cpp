/*
 * Keeps the editor's size within the base constrainer's rules and, only inside the standalone
 * window, within the room the display leaves. The window is looked up afresh on each check, so
 * moving between a plugin host and the standalone window needs no state.
 */
#include "gui/editor/EditorConstrainer.h"

#include "gui/editor/WindowFit.h"
#include "gui/editor/WindowOnScreen.h"
#include "gui/panels/StandaloneServices.h"

namespace
{
// The standalone application's window, when the editor already sits in it.
std::optional<gravelo::ui::WindowOnScreen> standaloneWindowOf (juce::Component& editor)
{
    auto* window = dynamic_cast<juce::DocumentWindow*> (editor.getTopLevelComponent());
    // Without standalone services the editor is in a plugin host; a top level that is not a
    // DocumentWindow also counts as no window.
    if (gravelo::ui::standaloneServices() == nullptr || window == nullptr)
        return std::nullopt;
    return gravelo::ui::windowOnScreen (*window);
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
        // Giving back the previous bounds refuses the change without leaving the editor at any
        // passing size.
        bounds = previous;
        return;
    }

    const auto window = standaloneWindowOf (editor);

    // The window manager has given the window the whole display: so does the pedal.
    if (window.has_value() && window->fillsDisplay())
        return;

    // The aspect ratio and the minimum and maximum sizes are applied first; the screen limits
    // below can only shrink that result.
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, stretchingTop, stretchingLeft,
                                                   stretchingBottom, stretchingRight);
    // In a plugin host only the base rules hold.
    if (! window.has_value())
        return;

    // The room is worked out from where the editor sits on screen, the window's frame, the
    // display's work area and the size before this change.
    const auto room = gravelo::ui::roomToGrow (editor.getScreenPosition(), window->frame, window->workArea,
                                               { previous.getWidth(), previous.getHeight() });
    bounds = gravelo::ui::shrinkToRoom (bounds, room, getFixedAspectRatio(), { getMinimumWidth(), getMinimumHeight() });
}
