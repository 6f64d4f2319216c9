#include "gui/widgets/KnobSlider.h"

#include "gui/widgets/FieldKeys.h"

namespace
{
constexpr double kPageFraction = 0.1; // Page Up / Page Down: a tenth of the range
constexpr int kFineDecimals = 2;      // enough for a step of kFineStep
constexpr int kShiftWatchMs = 50;

// The text with its number (the leading sign, digits and point) written with more decimals:
// "8.0" becomes "8.00", "-3.5 dB" "-3.50 dB".
juce::String withDecimals (const juce::String& text, double value, int decimals)
{
    const auto number = text.initialSectionContainingOnly ("+-0123456789.");
    if (number.isEmpty())
        return text;
    return juce::String (value, decimals) + text.substring (number.length());
}
} // namespace

KnobSlider::KnobSlider()
{
    setWantsKeyboardFocus (true);
    // Ctrl (or Cmd) must not switch to JUCE's speed-dependent drag: Shift is the fine mode.
    setVelocityModeParameters (1.0, 1, 0.0, false);
}

KnobSlider::~KnobSlider() { shiftWatch.stopTimer(); }

void KnobSlider::setKeySteps (double step, double fineStep)
{
    keyStep = step;
    fineKeyStep = fineStep;
}

void KnobSlider::setDescription (const juce::String& text)
{
    description = text;
    updateValueBoxTooltip();
}

juce::String KnobSlider::getTextFromValue (double value)
{
    // Only where the knob holds finer values than its one decimal (not the trims' 0.1 steps).
    const auto text = juce::Slider::getTextFromValue (value);
    return adjustingFinely && getInterval() < kStep ? withDecimals (text, value, kFineDecimals) : text;
}

void KnobSlider::setAdjustingFinely (bool fine)
{
    if (fine == adjustingFinely)
        return;
    adjustingFinely = fine;
    if (fine)
        shiftWatch.startTimer (kShiftWatchMs);
    else
        shiftWatch.stopTimer();
    updateText();
    updateValueBoxTooltip();
}

void KnobSlider::ShiftWatch::timerCallback()
{
    if (! juce::ModifierKeys::currentModifiers.isShiftDown() && ! knob.dragging)
        knob.setAdjustingFinely (false);
}

void KnobSlider::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    if (! mods.isShiftDown() && ! dragging)
        setAdjustingFinely (false);
    juce::Slider::modifierKeysChanged (mods);
}

juce::String KnobSlider::getTooltip()
{
    auto tip = getName() + ": " + getTextFromValue (getValue());
    if (description.isNotEmpty())
        tip << "\n"
            << description;
    return tip;
}

//==============================================================================
void KnobSlider::mouseDown (const juce::MouseEvent& e)
{
    // The base class still starts the gesture (and handles Alt-click and the popup menu);
    // only the drag itself is done here.
    juce::Slider::mouseDown (e);

    dragging = isEnabled() && ! e.mods.isPopupMenu() && ! e.mods.isAltDown();
    lastDragPosition = e.position;
    dragProportion = valueToProportionOfLength (getValue());
}

void KnobSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    // Moved by each step of the mouse and clamped at the ends, so the knob turns back as soon
    // as the mouse does, however far it went past an end.
    const double moved = (e.position.x - lastDragPosition.x) + (lastDragPosition.y - e.position.y);
    lastDragPosition = e.position;

    setAdjustingFinely (e.mods.isShiftDown());
    const double speed = e.mods.isShiftDown() ? kFineDragSpeed : 1.0;
    dragProportion = juce::jlimit (0.0, 1.0, dragProportion + moved * speed / (double) getMouseDragSensitivity());
    setValue (proportionOfLengthToValue (dragProportion), juce::sendNotificationSync);
}

void KnobSlider::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    juce::Slider::mouseUp (e);
    if (! e.mods.isShiftDown())
        setAdjustingFinely (false);
}

//==============================================================================
bool KnobSlider::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Combinations with Ctrl, Cmd or Alt belong to the pedal (undo) or the host.
    if (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown() || ! isEnabled())
        return false;

    const double step = mods.isShiftDown() ? fineKeyStep : keyStep;
    const int code = key.getKeyCode();
    const bool isStep = code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey
        || code == juce::KeyPress::leftKey;
    if (isStep)
        setAdjustingFinely (mods.isShiftDown());
    const double page = (getMaximum() - getMinimum()) * kPageFraction;

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        setValueAsGesture (getValue() + step);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        setValueAsGesture (getValue() - step);
    else if (code == juce::KeyPress::pageUpKey)
        setValueAsGesture (getValue() + page);
    else if (code == juce::KeyPress::pageDownKey)
        setValueAsGesture (getValue() - page);
    else if (code == juce::KeyPress::homeKey)
        setValueAsGesture (getMinimum());
    else if (code == juce::KeyPress::endKey)
        setValueAsGesture (getMaximum());
    else if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        if (isDoubleClickReturnEnabled())
            setValueAsGesture (getDoubleClickReturnValue());
    }
    else if (code == juce::KeyPress::returnKey && isTextBoxEditable())
        showTextBox(); // type a value
    else
        return false;

    return true;
}

void KnobSlider::setValueAsGesture (double newValue)
{
    newValue = juce::jlimit (getMinimum(), getMaximum(), newValue);
    if (juce::approximatelyEqual (newValue, getValue()))
        return;

    const ScopedDragNotification gesture (*this);
    setValue (newValue, juce::sendNotificationSync);
}

//==============================================================================
void KnobSlider::valueChanged()
{
    updateValueBoxTooltip();
}

void KnobSlider::updateValueBoxTooltip()
{
    // The value box shows its own tooltip when the mouse is over it: keep its value current.
    if (auto* box = valueBox())
        box->setTooltip (getTooltip());
}

void KnobSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged(); // makes a new value box
    setUpValueBox();
}

void KnobSlider::enablementChanged()
{
    juce::Slider::enablementChanged();
    setUpValueBox();
}

void KnobSlider::setUpValueBox()
{
    // JUCE makes an editable value box a Tab stop of its own, which shows nothing until it
    // opens an editor; the knob is the stop, and Return on it opens the box. Return or Escape
    // in the box hands the keyboard back to the knob (JUCE would leave it with nothing), so
    // the next key still turns it or opens the box again; a click elsewhere keeps its focus.
    if (auto* box = valueBox())
    {
        box->setWantsKeyboardFocus (false);
        box->onEditorHide = [this, box] {
            if (box->hasKeyboardFocus (true) && isShowing())
                grabKeyboardFocus();
        };
        FieldKeys::attachTo (*box);
    }
    updateValueBoxTooltip();
}

juce::Label* KnobSlider::valueBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}
