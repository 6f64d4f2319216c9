#include "gui/widgets/PresetBox.h"

namespace
{
// The first and last of the text's characters, keep of them in all, around an ellipsis.
juce::String keepEnds (const juce::String& text, int keep)
{
    const auto head = text.substring (0, (keep + 1) / 2).trimEnd();
    const auto tail = text.substring (text.length() - keep / 2).trimStart();
    return head + juce::String::charToString ((juce::juce_wchar) 0x2026) + tail;
}
} // namespace

PresetBox::~PresetBox() = default;

juce::String PresetBox::fitToMenu (const juce::String& text) const
{
    // The widest a menu may be: the pedal's width, less the menu's border on either side.
    const int maxWidth = getParentWidth() - 2 * getLookAndFeel().getPopupMenuBorderSize();
    if (getParentComponent() == nullptr || maxWidth <= 0)
        return text;

    const auto widthOf = [this] (const juce::String& t) {
        int w = 0, h = 0;
        getLookAndFeel().getIdealPopupMenuItemSize (t, false, getHeight(), w, h);
        return w;
    };
    if (widthOf (text) <= maxWidth)
        return text;

    // The most characters that still fit, the middle ones left out: names often differ at
    // their ends ("Slap ... 1", "Slap ... 2").
    int lo = 0, hi = text.length() - 1;
    while (lo < hi)
    {
        const int mid = (lo + hi + 1) / 2;
        if (widthOf (keepEnds (text, mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return keepEnds (text, lo);
}

juce::PopupMenu PresetBox::menuForPopup() const
{
    auto menu = *getRootMenu();
    const int selected = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        item.isTicked = item.itemID != 0 && item.itemID == selected;
        if (! item.isSeparator)
            item.text = fitToMenu (item.text);
    }

    return menu;
}

void PresetBox::showPopup()
{
    if (onPopupOpening)
        onPopupOpening();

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
