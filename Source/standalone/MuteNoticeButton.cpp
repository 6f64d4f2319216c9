/*
 * Puts a lookalike in place of the wrapper's "Settings..." button. It finds the stock button by
 * its text among the editor's siblings, joins the same parent at the same bounds, and hides the
 * stock one. It then listens to the stock button, following its moves and hiding it again whenever
 * it shows. On destruction it shows the stock button again, if that still exists.
 */
#include "standalone/MuteNoticeButton.h"

namespace
{
const juce::String kStockText = "Settings...";

// Depth-first search that skips the editor's subtree. It also passes over MuteNoticeButton
// instances, which carry the same text, so a later search never returns the replacement itself.
juce::Button* findButton (juce::Component& in, const juce::Component& skip)
{
    for (auto* child : in.getChildren())
    {
        if (child == &skip)
            continue;
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == kStockText
            && dynamic_cast<MuteNoticeButton*> (b) == nullptr)
            return b;
        if (auto* found = findButton (*child, skip))
            return found;
    }
    return nullptr;
}
} // namespace

MuteNoticeButton::MuteNoticeButton (juce::Button& stockButton, std::function<void()> onOpen)
    : juce::TextButton (stockButton.getButtonText()), stock (&stockButton)
{
    onClick = std::move (onOpen);
    setTooltip (stockButton.getTooltip());
    stockButton.addComponentListener (this);

    // Without a parent the replacement is not shown, yet the stock button is still hidden.
    if (auto* parent = stockButton.getParentComponent())
        parent->addAndMakeVisible (this);
    setBounds (stockButton.getBounds());
    stockButton.setVisible (false);
}

MuteNoticeButton::~MuteNoticeButton()
{
    // The SafePointer is null once the stock button is gone, leaving nothing to undo.
    if (stock != nullptr)
    {
        stock->removeComponentListener (this);
        stock->setVisible (true);
    }
}

juce::Button* MuteNoticeButton::findStockButton (juce::Component& editor)
{
    // The notice bar is the editor's sibling in the wrapper's content, never inside the pedal.
    auto* content = editor.getParentComponent();
    return content != nullptr ? findButton (*content, editor) : nullptr;
}

void MuteNoticeButton::componentMovedOrResized (juce::Component& c, bool, bool)
{
    // c is always the stock button, the only component this listens to.
    setBounds (c.getBounds());
}

void MuteNoticeButton::componentVisibilityChanged (juce::Component& c)
{
    // Only this button may show: the wrapper's would open its own window.
    if (c.isVisible())
        c.setVisible (false);
}
