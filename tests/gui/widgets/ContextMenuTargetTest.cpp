#include "gui/widgets/ContextMenuTarget.h"
#include "gui/widgets/IconButton.h"

#include <gtest/gtest.h>

// With a menu, the right button asks for it on its release and presses nothing; without one
// (or while it offers none), the control takes the click as JUCE's controls do.
TEST (ContextMenuTarget, TheRightButtonAsksForTheMenuInsteadOfPressing)
{
    WithContextMenu<IconButton> button ("Cab", IconButton::speakerCabinet);
    button.setClickingTogglesState (true);
    button.setBounds (0, 0, 60, 28);
    button.setVisible (true); // an invisible button takes no press at all
    int asked = 0;
    bool offers = true;

    const auto press = [&button] (juce::ModifierKeys mods) {
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> at (30.0f, 14.0f);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &button, &button, now, at, now, 1, false);
    };
    const auto click = [&] (juce::ModifierKeys mods) {
        button.mouseDown (press (mods));
        button.mouseUp (press (mods));
    };

    click (juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (button.getToggleState()) << "no menu: the right button presses it";

    button.onContextMenu = [&asked] { ++asked; };
    button.offersMenu = [&offers] { return offers; };
    button.mouseDown (press (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (asked, 0) << "not before the release";
    button.mouseUp (press (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (asked, 1);
    EXPECT_TRUE (button.getToggleState()) << "the menu's click pressed nothing";

    offers = false;
    click (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (asked, 1);
    EXPECT_FALSE (button.getToggleState()) << "no menu offered: pressed as before";

    offers = true;
    click (juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (button.getToggleState()) << "a left click still does";
}
