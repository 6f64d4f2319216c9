#include "standalone/StandaloneWindow.h"

#include "gui/editor/VextromBassEditor.h"

namespace gravelo::standalone
{
void restyleWindow (juce::Component& editor)
{
    auto* window = dynamic_cast<juce::DocumentWindow*> (editor.getTopLevelComponent());
    if (window == nullptr)
        return;

    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            if (button->getButtonText() == "Options")
                button->setVisible (false);

    if (! window->isUsingNativeTitleBar())
        useNativeTitleBar (*window);
}

VextromBassEditor* editorIn (juce::Component& c)
{
    if (auto* e = dynamic_cast<VextromBassEditor*> (&c))
        return e;
    for (auto* child : c.getChildren())
        if (auto* e = editorIn (*child))
            return e;
    return nullptr;
}

void useNativeTitleBar (juce::DocumentWindow& window)
{
    // Measure the content's size, not its edges: its offset belongs to JUCE's own title bar
    // and border, which the native title bar replaces. Keeping the size keeps the pedal's scale.
    auto* content = window.getContentComponent();
    if (content == nullptr)
        return;
    const int w = content->getWidth(), h = content->getHeight();

    // The window takes its final size first, under JUCE's border still, then drops the border:
    // the window system never sees a passing size (a window manager may act on it late), and
    // the pedal, held meanwhile, never follows the content's briefly smaller area.
    auto* editor = editorIn (*content);
    bool noEditor = false;
    const juce::ScopedValueSetter<bool> hold (editor != nullptr ? editor->constrainer.holdingSize : noEditor, true);
    window.setSize (w, h);
    window.setUsingNativeTitleBar (true);
    window.setContentComponentSize (w, h);
}
} // namespace gravelo::standalone
