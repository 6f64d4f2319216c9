/*
 * Tests PresetBox. menuForPopup gives a menu with only the selected id ticked, sub-menus included,
 * while the box's root menu stays unticked. popupClosed passes any non-zero id to onPopupResult
 * and leaves the selection alone. Arrow keys report a step of -1 or +1 to onStep instead of moving
 * the selection, so the box never lands on a command such as Save.
 */
#include "gui/GuiTestSupport.h"

#include "gui/widgets/PresetBox.h"

namespace
{
// Factory presets at the top, user presets in a sub-menu, as the pedal's menu is built.
void fill (PresetBox& box)
{
    auto* menu = box.getRootMenu();
    menu->addItem (1, "Deep Round");
    menu->addItem (2, "Bright Pick");
    menu->addSeparator();
    juce::PopupMenu user;
    user.addItem (1001, "Mine");
    user.addItem (1002, "Yours");
    menu->addSubMenu ("User presets", user);
    menu->addItem (900, "Save preset...");
}

// Flattens a menu, sub-menus included, into id → ticked. Separators and the sub-menu's own entry
// have id 0 and are skipped.
std::map<int, bool> ticks (const juce::PopupMenu& menu)
{
    std::map<int, bool> result;

    // The true argument makes the iterator descend into sub-menus, so ids 1001 and 1002 are
    // reached.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            result[it.getItem().itemID] = it.getItem().isTicked;

    return result;
}
} // namespace

TEST (PresetBox, PopupTicksOnlyTheSelectedIdEvenInsideASubMenu)
{
    PresetBox box;
    fill (box);

    box.setSelectedId (1002, juce::dontSendNotification);
    // 1002 sits inside the sub-menu; seeing only it ticked proves the tick reaches nested items.
    EXPECT_EQ (ticks (box.menuForPopup()),
               (std::map<int, bool> { { 1, false }, { 2, false }, { 1001, false }, { 1002, true }, { 900, false } }));

    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (ticks (box.menuForPopup()),
               (std::map<int, bool> { { 1, false }, { 2, true }, { 1001, false }, { 1002, false }, { 900, false } }));

    // The box's own menu is left as it was.
    EXPECT_EQ (ticks (*box.getRootMenu()),
               (std::map<int, bool> { { 1, false }, { 2, false }, { 1001, false }, { 1002, false }, { 900, false } }));
}

TEST (PresetBox, PopupResultGoesToTheCallbackUnlessDismissed)
{
    PresetBox box;
    fill (box);
    box.setSelectedId (1, juce::dontSendNotification);

    std::vector<int> picked;
    box.onPopupResult = [&picked] (int id) { picked.push_back (id); };

    // 0 means the popup was dismissed, and it reaches no callback.
    box.popupClosed (0);
    box.popupClosed (1); // the current preset again still reaches the callback
    box.popupClosed (1001);
    EXPECT_EQ (picked, (std::vector<int> { 1, 1001 }));
    EXPECT_EQ (box.getSelectedId(), 1) << "the popup itself selects nothing";

    box.onPopupResult = nullptr;
    box.popupClosed (2); // no callback: nothing happens
}

TEST (PresetBox, ArrowKeysStepThroughPresetsNeverOntoACommand)
{
    PresetBox box;
    fill (box);
    box.setSelectedId (2, juce::dontSendNotification);

    std::vector<int> steps;
    box.onStep = [&steps] (int delta) { steps.push_back (delta); };
    int changes = 0;
    box.onChange = [&changes] { ++changes; };

    using K = juce::KeyPress;
    for (int code : { K::upKey, K::leftKey, K::downKey, K::rightKey })
        EXPECT_TRUE (box.keyPressed (K (code)));
    // Runs the message loop briefly, so that any change posted asynchronously by the key handling
    // would show in changes and in the selection.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Up and left step back; down and right step forward.
    EXPECT_EQ (steps, (std::vector<int> { -1, -1, +1, +1 }));
    EXPECT_EQ (box.getSelectedId(), 2) << "the box itself does not move onto \"Save preset...\"";
    // onChange never fires because the selection never moves.
    EXPECT_EQ (changes, 0);
}
