#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A rounded button with a drawn icon and an optional caption; in ink style the icon is
// printed on the pedal with no button behind it (the grind switch).
class IconButton : public juce::Button
{
public:
    enum Icon
    {
        tuningFork = 0,
        speakerCabinet = 1,
        gear = 2,
        power = 3
    };

    IconButton (const juce::String& name, int iconNumber);
    ~IconButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // A right-click (JUCE's popup-menu click), Shift+F10 and the menu key ask for the button's menu
    // when one is set, without pressing the button; `fromKeyboard` says which.
    std::function<void (bool fromKeyboard)> onContextMenu;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool keyDown) override;

    // The icon's outline in its 16 x 16 box; an unknown number gives an empty path.
    static juce::Path createIconPath (int iconNumber);

    // The icon's colour for the current theme, toggle state and hover.
    juce::Colour iconColour (bool highlighted) const;

    int icon;
    juce::String caption;
    bool inkStyle = false;

private:
    bool menuClick = false; // the press under way opened the menu
    bool menuKeyDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
