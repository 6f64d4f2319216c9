#include "gui/editor/StandaloneWindow.h"

#include "gui/editor/StandaloneHost.h"

namespace gravelo::standalone
{
bool isInStandaloneWindow (juce::Component& c)
{
    return holder() != nullptr && dynamic_cast<juce::DocumentWindow*> (c.getTopLevelComponent()) != nullptr;
}

void restyleWindow (juce::Component& editor)
{
    auto* window = dynamic_cast<juce::DocumentWindow*> (editor.getTopLevelComponent());
    if (window == nullptr)
        return;

    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            if (button->getButtonText() == "Options")
                button->setVisible (false);

    // Measure the content's size, not its edges: its offset belongs to JUCE's own title bar
    // and border, which the native title bar replaces. Keeping the size keeps the pedal's scale.
    auto* content = window->getContentComponent() != nullptr ? window->getContentComponent() : &editor;
    const int w = content->getWidth(), h = content->getHeight();

    window->setUsingNativeTitleBar (true);
    window->setContentComponentSize (w, h);
}
} // namespace gravelo::standalone
