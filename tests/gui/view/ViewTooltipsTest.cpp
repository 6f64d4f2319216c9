/*
 * Checks the pedal view's tooltips. Every focusable control and the three meters must carry a
 * tooltip. Each knob's tip gives its name and current value on one line and a description on a
 * second, and the value box under the slider shows the same text. The second test checks that the
 * shared tooltip window is a child of the view, drawn with the view's look-and-feel. It sends one
 * mouse move through the window peer, pumps the message loop until the tip appears, then compares
 * its pixels with what drawTooltip paints for the same text.
 */
#include "ViewTestSupport.h"

#include "processor/Parameters.h"

namespace
{
namespace id = gravelo::params::id;
using gravelo::test::setValue;

// A component that is no TooltipClient gives an empty string, so a control without a tip fails the
// length checks instead of crashing the test.
juce::String tipOf (juce::Component* c)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (c);
    return client != nullptr ? client->getTooltip() : juce::String();
}
} // namespace

using ViewTooltips = viewtest::ViewTest;

TEST_F (ViewTooltips, EveryControlSaysWhatItIsAndKnobsGiveTheirValue)
{
    auto& v = makeView();

    // The meters are not in the focus order, so they are appended by hand to be checked as well.
    std::vector<juce::Component*> controls = v.focusOrder();
    controls.insert (controls.end(), { &v.inMeter, &v.outMeter, &v.grMeter });
    for (auto* c : controls)
    {
        // A tip of six characters or fewer fails, so an empty tip or a bare name like INPUT does
        // not pass.
        EXPECT_GT (tipOf (c).length(), 6) << "no tooltip on " << c->getName();
    }

    // Knobs: name, value as the box shows it, and a line on what they do.
    const struct
    {
        VextromBassView::Knob& knob;
        const char* param;
        float value;
        // The exact first line expected: name, colon and the value with one decimal, plus dB where
        // the parameter has a unit.
        const char* shows;
    } knobs[] = {
        { v.inputKnob, id::input, -3.5f, "INPUT: -3.5 dB" },
        { v.compKnob, id::comp, 8.0f, "COMP: 8.0" },
        { v.outputKnob, id::output, 12.0f, "OUTPUT: 12.0 dB" },
        { v.driveKnob, id::ampDrive, 7.3f, "DRIVE: 7.3" },
        { v.grindKnob, id::grind, 0.0f, "GRIND: 0.0" },
        { v.bassKnob, id::ampBass, 8.5f, "BASS: 8.5" },
        { v.trebleKnob, id::ampTreble, 10.0f, "TREBLE: 10.0" },
        { v.presenceKnob, id::ampPresence, 5.0f, "PRESENCE: 5.0" },
        { v.scoopKnob, id::scoop, 2.0f, "SCOOP: 2.0" },
    };

    for (const auto& k : knobs)
    {
        // The value goes in through the processor's parameter, so the tip checked next must
        // reflect what the knob shows for that parameter.
        setValue (*proc, k.param, k.value);
        const auto lines = juce::StringArray::fromLines (tipOf (&k.knob.slider));
        // Exactly two lines, value then description; ASSERT ends the test at the first knob that
        // breaks this.
        ASSERT_EQ (lines.size(), 2) << k.shows;
        EXPECT_EQ (lines[0], juce::String (k.shows));
        // The second line must exceed eight characters, so it is a description and not an empty or
        // stray line.
        EXPECT_GT (lines[1].length(), 8) << k.shows;

        // Over the value box the same tip shows, value included.
        for (auto* child : k.knob.slider.getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr)
            {
                // The value box is a Label child of the slider, and its tip must match the
                // slider's so the value reads the same wherever the mouse rests.
                EXPECT_EQ (tipOf (child), tipOf (&k.knob.slider));
            }
    }
}

TEST_F (ViewTooltips, ThePedalShowsThemInItsOwnLookWhenTheMouseRests)
{
    auto& v = makeView();
    // As a child of the view, the window scales and clips with the pedal instead of floating on
    // the desktop.
    EXPECT_EQ (v.tooltipWindow.getParentComponent(), &v) << "scaled with the pedal";
    EXPECT_EQ (&v.tooltipWindow.getLookAndFeel(), &v.lookAndFeel);
    EXPECT_FALSE (v.tooltipWindow.isOpaque()) << "its rounded corners show the pedal";

    viewtest::showOnDesktop (v);
    v.cabButton.grabKeyboardFocus(); // the application is active, as when the player uses it
    setValue (*proc, id::ampDrive, 6.0f);

    // The mouse comes to rest on the DRIVE knob.
    auto* peer = v.getPeer();
    // The peer only exists once the view is on the desktop; without it no real mouse event can be
    // delivered.
    ASSERT_NE (peer, nullptr);
    const auto at = v.driveKnob.slider.getBounds().getCentre().toFloat();
    // Sending the move through the peer uses JUCE's own mouse handling, so the TooltipWindow sees
    // the mouse come to rest as it would in use.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());

    // Waits up to 40 × 50 ms, two seconds in all, for the tooltip delay, and stops as soon as the
    // window shows.
    for (int i = 0; i < 40 && ! v.tooltipWindow.isVisible(); ++i)
        viewtest::pump (50);

    ASSERT_TRUE (v.tooltipWindow.isVisible());
    // The tip must lie wholly inside the view, since as a child it would otherwise be clipped.
    EXPECT_TRUE (v.getLocalBounds().contains (v.tooltipWindow.getBounds()));

    // What it shows, drawn by the look-and-feel: the same as drawTooltip draws for the tip.
    const auto shown = v.tooltipWindow.createComponentSnapshot (v.tooltipWindow.getLocalBounds(), false);
    // The expected image is drawn at the window's own size, so the two bitmaps compare pixel for
    // pixel.
    const auto expected = guitest::drawInto (v.tooltipWindow.getWidth(), v.tooltipWindow.getHeight(), [&] (juce::Graphics& g) {
        v.lookAndFeel.drawTooltip (g, v.driveKnob.slider.getTooltip(), v.tooltipWindow.getWidth(), v.tooltipWindow.getHeight());
    });
    EXPECT_TRUE (guitest::samePixels (shown, expected));
    // DRIVE was set to 6.0 after the view was built, so the tip follows the latest value.
    EXPECT_TRUE (v.driveKnob.slider.getTooltip().startsWith ("DRIVE: 6.0"));
}
