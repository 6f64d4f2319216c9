#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The standalone wrapper shows a notice bar while the audio input is muted, whose "Settings..."
// button opens JUCE's own audio settings window. This button takes its place (same text, same
// spot, the wrapper's look) and runs onOpen instead; the wrapper's button stays hidden.
class MuteNoticeButton : public juce::TextButton, private juce::ComponentListener
{
public:
    MuteNoticeButton (juce::Button& stock, std::function<void()> onOpen);
    ~MuteNoticeButton() override;

    // The wrapper's "Settings..." button in the window around the editor, or null.
    static juce::Button* findStockButton (juce::Component& editor);

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentVisibilityChanged (juce::Component&) override;

    juce::Component::SafePointer<juce::Button> stock;
};
