#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The pedal's look: colour tables, fonts, the drawing of every stock control and of the
// three knob styles, and the ink primitives that print through the pedal's ink texture.
// Split by job: VextromLookAndFeel.cpp (colours, fonts), ControlDrawing.cpp,
// KnobDrawing.cpp, InkDrawing.cpp.
class VextromLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VextromLookAndFeel();
    ~VextromLookAndFeel() override;

    // Sets the theme-dependent colour entries from gLightMode; call after every switch.
    void applyThemeColours();
    // The menus' colours for the current theme (part of applyThemeColours).
    void applyMenuColours();
    // JUCE's file chooser's colours for the current theme (part of applyThemeColours).
    void applyFileBrowserColours();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    // The file chooser's "up" arrow in the theme's text colour, on the card's button.
    juce::Button* createFileBrowserGoUpButton() override;
    // JUCE's own heading boldens the menu font, which loses the embedded typeface.
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

    //==============================================================================
    // Ink: text and marks printed on the pedal, shaded by the ink texture once it exists.
    void drawInkText (juce::Graphics&, juce::Component&, const juce::String& text, const juce::Font&,
                      juce::Rectangle<float> area, juce::Justification, juce::Colour,
                      float minimumHorizontalScale);
    void drawInkPath (juce::Graphics&, juce::Component&, const juce::Path&, juce::Colour);

    // Whether the desktop shows see-through windows (a compositor runs): a popup menu's
    // rounded corners are left clear only then. Tests replace it.
    std::function<bool()> desktopShowsTransparency = [] { return juce::Desktop::canUseSemiTransparentWindows(); };

    // Set by the pedal artwork at each rendering; not owned. inkOwner is the pedal view.
    const juce::Image* inkImage = nullptr;
    juce::Component* inkOwner = nullptr;
    juce::Rectangle<float> inkArea;

private:
    void drawFlatKnob (juce::Graphics&, juce::Slider&, float size, juce::Point<float> centre, float angle,
                       float startAngle, float endAngle);
    float drawScale (juce::Graphics&, juce::Slider&, float size, juce::Point<float> centre,
                     float startAngle, float endAngle);
    void drawBarTopKnob (juce::Graphics&, juce::Slider&, float Rk, juce::Point<float> centre, float angle);
    void drawSkirtedKnob (juce::Graphics&, juce::Slider&, float Rk, juce::Point<float> centre, float angle);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VextromLookAndFeel)
};

// The tooltip's text layout, shared by sizing and drawing.
juce::TextLayout layoutTooltip (const juce::String& text, juce::Colour colour);
