#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A control that opens a menu of its own on a right-click, on Shift+F10 (the view passes that on)
// or on the menu key while it has the keyboard, instead of acting on it: the click neither turns
// the knob nor presses the button.
struct ContextMenuTarget
{
    virtual ~ContextMenuTarget() = default;
    std::function<void()> onContextMenu;
    // Whether there is a menu just now; without one a right-click does what it always did.
    std::function<bool()> offersMenu;

    bool hasMenu() const { return onContextMenu != nullptr && (offersMenu == nullptr || offersMenu()); }

    // X11's Menu key: JUCE makes no key press of it, only a key-state change, so it is asked for
    // by code, in JUCE's way of coding such keys (as F1's).
    static int menuKeyCode() { return (juce::KeyPress::F1Key & ~0xff) | 0x67; }
};

template <class Control>
class WithContextMenu : public Control,
                        public ContextMenuTarget
{
public:
    using Control::Control;

    void mouseDown (const juce::MouseEvent& e) override
    {
        menuClick = e.mods.isPopupMenu() && hasMenu();
        if (! menuClick)
            Control::mouseDown (e);
    }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! menuClick)
            Control::mouseDrag (e);
    }
    // The menu opens on the release: opened while the button is held, JUCE's menu closes again
    // at once on X11.
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! std::exchange (menuClick, false))
            Control::mouseUp (e);
        else if (hasMenu())
            ContextMenuTarget::onContextMenu();
    }
    bool keyStateChanged (bool keyDown) override
    {
#if JUCE_LINUX || JUCE_BSD
        const bool menuKey = hasMenu() && juce::KeyPress::isKeyCurrentlyDown (menuKeyCode());
#else
        const bool menuKey = false; // the code above is X11's
#endif
        if (menuKey && ! menuKeyDown)
        {
            menuKeyDown = true;
            ContextMenuTarget::onContextMenu();
            return true;
        }
        menuKeyDown = menuKey;
        return Control::keyStateChanged (keyDown);
    }

private:
    bool menuClick = false; // the press under way asked for the menu
    bool menuKeyDown = false;
};
