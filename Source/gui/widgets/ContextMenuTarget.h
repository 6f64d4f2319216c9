#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A control that opens a menu of its own on a right-click (or Shift+F10 while it has the
// keyboard) instead of acting on it: the click neither turns the knob nor presses the button.
struct ContextMenuTarget
{
    virtual ~ContextMenuTarget() = default;
    std::function<void()> onContextMenu;
};

template <class Control>
class WithContextMenu : public Control,
                        public ContextMenuTarget
{
public:
    using Control::Control;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (! takes (e))
            Control::mouseDown (e);
    }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! e.mods.isPopupMenu() || onContextMenu == nullptr)
            Control::mouseDrag (e);
    }
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! e.mods.isPopupMenu() || onContextMenu == nullptr)
            Control::mouseUp (e);
    }

private:
    bool takes (const juce::MouseEvent& e)
    {
        if (! e.mods.isPopupMenu() || onContextMenu == nullptr)
            return false;
        onContextMenu();
        return true;
    }
};
