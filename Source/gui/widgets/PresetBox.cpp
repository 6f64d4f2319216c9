#include "gui/widgets/PresetBox.h"

PresetBox::~PresetBox() = default;

juce::PopupMenu PresetBox::menuForPopup() const
{
    auto menu = *getRootMenu();
    const int selected = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        item.isTicked = item.itemID != 0 && item.itemID == selected;
    }

    return menu;
}

void PresetBox::showPopup()
{
    auto menu = menuForPopup();
    menu.setLookAndFeel (&getLookAndFeel());

    // Open the menu 6 view units below the box, whatever the editor's scale.
    const float scale = juce::Component::getApproximateScaleFactorForComponent (this);
    auto area = getScreenBounds();
    area.setHeight (juce::jmax (0, area.getHeight() + juce::roundToInt (6.0f * scale)));

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (area)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (getHeight())
                             .withItemThatMustBeVisible (getSelectedId());

    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<PresetBox> (this)] (int result) {
        if (safe != nullptr)
            safe->popupClosed (result);
    });
}

void PresetBox::popupClosed (int result)
{
    hidePopup();

    if (result != 0 && onPopupResult)
        onPopupResult (result);
}

bool PresetBox::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const bool up = code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey;
    const bool down = code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey;

    if ((up || down) && ! key.getModifiers().isAnyModifierKeyDown())
    {
        if (onStep)
            onStep (up ? -1 : +1);
        return true;
    }

    return juce::ComboBox::keyPressed (key);
}
