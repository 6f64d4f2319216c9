#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset selector. Picking from its popup does not select anything by itself:
// onPopupResult decides (so picking the current preset again can reload it).
class PresetBox : public juce::ComboBox
{
public:
    PresetBox() = default;
    ~PresetBox() override;

    void showPopup() override;
    // Arrow keys step through the presets (onStep) rather than through the menu's items, which
    // include the commands; Return and Space open the menu.
    bool keyPressed (const juce::KeyPress&) override;

    // The box's menu as its popup shows it: only the selected ID ticked, sub-menus included,
    // and no wider than the component the box sits in (long names shortened in the middle).
    juce::PopupMenu menuForPopup() const;
    // The text as the menu shows it: whole when it fits, else its ends around an ellipsis.
    juce::String fitToMenu (const juce::String& text) const;

    // What the popup's result does: 0 (dismissed) nothing, anything else goes to onPopupResult.
    void popupClosed (int result);

    // Called just before the popup is built, so its items can be brought up to date.
    std::function<void()> onPopupOpening;
    std::function<void (int)> onPopupResult;
    // Called with -1 (Up, Left) or +1 (Down, Right).
    std::function<void (int)> onStep;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
