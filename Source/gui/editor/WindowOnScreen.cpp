/*
 * Reads a component's screen bounds, its peer's frame border and its display's user area into a
 * WindowOnScreen; fillsDisplay adds the border back to test the whole frame against that area.
 */
#include "gui/editor/WindowOnScreen.h"

#include "gui/editor/WindowFit.h"

namespace gravelo::ui
{
bool WindowOnScreen::fillsDisplay() const
{
    return gravelo::ui::fillsDisplay (frame.addedTo (inner), workArea);
}

std::optional<WindowOnScreen> windowOnScreen (const juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return std::nullopt;

    const auto inner = window.getScreenBounds();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (inner);
    if (display == nullptr)
        return std::nullopt;

    // A peer that reports no frame counts as a zero border.
    const auto frame = peer->getFrameSizeIfPresent();
    return WindowOnScreen { inner, frame ? *frame : juce::BorderSize<int>(), display->userArea };
}
} // namespace gravelo::ui
