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

    // The box's menu as its popup shows it: only the selected ID ticked, sub-menus included.
    juce::PopupMenu menuForPopup() const;

    // What the popup's result does: 0 (dismissed) nothing, anything else goes to onPopupResult.
    void popupClosed (int result);

    std::function<void (int)> onPopupResult;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
