#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob as a player expects to handle it: dragging follows the mouse and turns back at
// once after passing an end, Shift drags at a tenth of the speed, and with keyboard focus the
// arrows step it by an amount its one-decimal value box shows; while Shift adjusts it finely,
// the box and the tooltip show two decimals, so each fine step shows. Its tooltip names it,
// says what it does and gives the value.
class KnobSlider : public juce::Slider
{
public:
    static constexpr double kStep = 0.1;      // a tenth of a knob unit (or of a dB)
    static constexpr double kFineStep = 0.01; // with Shift
    static constexpr double kFineDragSpeed = 0.1;

    KnobSlider();
    ~KnobSlider() override;

    // What an arrow key (and Shift with it) steps by, for a knob whose values are coarser than
    // a tenth (a step that snaps back to where it was would do nothing).
    void setKeySteps (double step, double fineStep);

    // What the knob does, in a few words, for its tooltip.
    void setDescription (const juce::String&);

    juce::String getTooltip() override;
    juce::String getTextFromValue (double value) override;
    // True from a fine step or drag (with Shift) until Shift is let go or a coarse one follows.
    bool isAdjustingFinely() const noexcept { return adjustingFinely; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    bool keyPressed (const juce::KeyPress&) override;

    void valueChanged() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

private:
    // One gesture per call, so every key step is one step of undo.
    void setValueAsGesture (double newValue);
    void setUpValueBox();
    juce::Label* valueBox() const;

    void updateValueBoxTooltip();
    void setAdjustingFinely (bool);

    // Shift is let go wherever the mouse is, and JUCE tells only the component under the
    // mouse: while adjusting finely the knob looks at the keys itself.
    struct ShiftWatch : juce::Timer
    {
        explicit ShiftWatch (KnobSlider& k) : knob (k) {}
        void timerCallback() override;
        KnobSlider& knob;
    };
    ShiftWatch shiftWatch { *this };
    bool adjustingFinely = false;

    juce::String description;
    double keyStep = kStep, fineKeyStep = kFineStep;
    juce::Point<float> lastDragPosition;
    double dragProportion = 0.0; // unsnapped, so slow drags still add up
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
};
