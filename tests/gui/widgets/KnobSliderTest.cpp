#include "gui/GuiTestSupport.h"

#include "gui/widgets/KnobSlider.h"

namespace
{
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, at, now, 1, false);
}

// A pedal knob as the view sets one up: 0 to 10 in steps of 0.01, default 5, 240 pixels for
// the whole range, counting its gestures.
struct Knob : public KnobSlider
{
    Knob()
    {
        setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        setRange (0.0, 10.0, 0.01);
        setDoubleClickReturnValue (true, 5.0, juce::ModifierKeys::altModifier);
        setMouseDragSensitivity (240);
        setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
        setBounds (0, 0, 120, 140);
    }

    void startedDragging() override { ++gestures; }
    int gestures = 0;
};

const auto kShift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

// Drags from (60, 60) through the given vertical offsets (up is negative), then lets go.
void dragThrough (Knob& knob, std::initializer_list<float> offsets, juce::ModifierKeys mods = {})
{
    knob.mouseDown (mouseAt (knob, { 60, 60 }, mods));
    for (float dy : offsets)
        knob.mouseDrag (mouseAt (knob, { 60, 60 + dy }, mods));
    knob.mouseUp (mouseAt (knob, { 60, 60 + *std::prev (offsets.end()) }, mods));
}
} // namespace

TEST (KnobSlider, ShiftDragsAtATenthOfTheSpeed)
{
    // 240 pixels for 10 units: 48 pixels up is 2.0 units, with Shift 0.2.
    const struct
    {
        juce::ModifierKeys mods;
        double expected;
    } cases[] = {
        { {}, 7.0 },
        { kShift, 5.2 },
        { juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), 7.0 }, // Ctrl is no speed-dependent mode
    };

    for (const auto& c : cases)
    {
        Knob knob;
        knob.setValue (5.0);
        dragThrough (knob, { -12, -24, -36, -48 }, c.mods);
        EXPECT_NEAR (knob.getValue(), c.expected, 1e-9) << c.mods.getRawFlags();
    }
}

TEST (KnobSlider, ShiftFineDragAddsUpStepsSmallerThanTheInterval)
{
    // Each pixel is 0.0042 units with Shift, less than the 0.01 step: 24 of them still make 0.1.
    Knob knob;
    knob.setValue (5.0);
    knob.mouseDown (mouseAt (knob, { 60, 60 }, kShift));
    for (int i = 1; i <= 24; ++i)
        knob.mouseDrag (mouseAt (knob, { 60, 60.0f - (float) i }, kShift));
    EXPECT_NEAR (knob.getValue(), 5.1, 1e-9);
}

TEST (KnobSlider, TurnsBackAsSoonAsTheMouseDoesAfterPassingAnEnd)
{
    // From 1.0, 100 pixels down passes 0 (24 pixels would have reached it); 50 back up is
    // 50 / 240 * 10 = 2.083, snapped to 2.08, measured from 0 and not from where the mouse went.
    Knob knob;
    knob.setValue (1.0);
    dragThrough (knob, { 50, 100, 50 });
    EXPECT_NEAR (knob.getValue(), 2.08, 1e-9);

    // And the same at the top end: from 9.0, 120 up, then 24 down is 10 - 1.0.
    knob.setValue (9.0);
    dragThrough (knob, { -60, -120, -96 });
    EXPECT_NEAR (knob.getValue(), 9.0, 1e-9);
}

TEST (KnobSlider, DragIsOneGestureAndAltClickStillResets)
{
    Knob knob;
    knob.setValue (2.0);
    dragThrough (knob, { -10, -20, -30 });
    EXPECT_EQ (knob.gestures, 1);

    knob.mouseDown (mouseAt (knob, { 60, 60 }, juce::ModifierKeys (juce::ModifierKeys::altModifier)));
    knob.mouseDrag (mouseAt (knob, { 60, 20 }, juce::ModifierKeys (juce::ModifierKeys::altModifier)));
    EXPECT_DOUBLE_EQ (knob.getValue(), 5.0);
}

TEST (KnobSlider, KeysStepByAVisibleAmountAndReachTheEndsAndTheDefault)
{
    using K = juce::KeyPress;
    const struct
    {
        K key;
        double from, to;
    } cases[] = {
        { K (K::upKey), 5.0, 5.1 },
        { K (K::rightKey), 5.0, 5.1 },
        { K (K::downKey), 5.0, 4.9 },
        { K (K::leftKey), 5.0, 4.9 },
        { K (K::upKey, juce::ModifierKeys::shiftModifier, 0), 5.0, 5.01 },
        { K (K::downKey, juce::ModifierKeys::shiftModifier, 0), 5.0, 4.99 },
        { K (K::pageUpKey), 5.0, 6.0 },
        { K (K::pageDownKey), 5.0, 4.0 },
        { K (K::pageUpKey), 9.5, 10.0 },
        { K (K::downKey), 0.05, 0.0 },
        { K (K::homeKey), 7.3, 0.0 },
        { K (K::endKey), 7.3, 10.0 },
        { K (K::deleteKey), 7.3, 5.0 },
        { K (K::backspaceKey), 0.0, 5.0 },
    };

    for (const auto& c : cases)
    {
        Knob knob;
        knob.setValue (c.from);
        EXPECT_TRUE (knob.keyPressed (c.key)) << c.key.getTextDescription();
        EXPECT_NEAR (knob.getValue(), c.to, 1e-9) << c.key.getTextDescription() << " from " << c.from;
        EXPECT_EQ (knob.gestures, 1) << "one step of undo per key";
    }
}

TEST (KnobSlider, LeavesOtherKeysAndCombinationsToItsParents)
{
    using K = juce::KeyPress;
    for (const auto& key : { K ('z', juce::ModifierKeys::commandModifier, 0), K (K::upKey, juce::ModifierKeys::ctrlModifier, 0),
                             K (K::upKey, juce::ModifierKeys::altModifier, 0), K (K::tabKey), K (K::escapeKey), K ('a') })
    {
        Knob knob;
        knob.setValue (5.0);
        EXPECT_FALSE (knob.keyPressed (key)) << key.getTextDescription();
        EXPECT_DOUBLE_EQ (knob.getValue(), 5.0);
    }

    // At an end a step changes nothing, and is no step of undo either.
    Knob knob;
    knob.setValue (10.0);
    EXPECT_TRUE (knob.keyPressed (K (K::upKey)));
    EXPECT_EQ (knob.gestures, 0);
}

TEST (KnobSlider, TheKnobIsTheTabStopAndReturnOpensItsValueBox)
{
    Knob knob;
    juce::Label* box = nullptr;
    for (auto* child : knob.getChildren())
        box = dynamic_cast<juce::Label*> (child);
    ASSERT_NE (box, nullptr);

    EXPECT_TRUE (knob.getWantsKeyboardFocus());
    EXPECT_FALSE (box->getWantsKeyboardFocus()) << "an editable box is no Tab stop of its own";

    // A new look-and-feel makes a new box: it must stay out of the Tab order too.
    juce::LookAndFeel_V4 other;
    knob.setLookAndFeel (&other);
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_FALSE (label->getWantsKeyboardFocus());
        }

    for (auto* child : knob.getChildren())
        box = dynamic_cast<juce::Label*> (child);
    EXPECT_TRUE (knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (box->isBeingEdited());
    box->hideEditor (true);
    knob.setLookAndFeel (nullptr);
}

TEST (KnobSlider, TooltipNamesItSaysWhatItDoesAndGivesTheValue)
{
    Knob knob;
    knob.setName ("DRIVE");
    knob.setDescription ("How hard the amp channel is driven");
    knob.setValue (7.25);
    EXPECT_EQ (knob.getTooltip(), "DRIVE: 7.25\nHow hard the amp channel is driven");

    // The value box shows its own tooltip under the mouse: it follows the value.
    knob.setValue (3.0);
    for (auto* child : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (box->getTooltip(), "DRIVE: 3.00\nHow hard the amp channel is driven");
        }
}
