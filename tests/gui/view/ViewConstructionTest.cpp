/*
 * Builds the pedal view on the fixture's processor and checks what its constructor sets up: each
 * knob's drawing properties, seed, rotary geometry and value box, the switches' link to processor
 * flags and parameters, the theme read from the settings file and applied by refreshTheme, and how
 * text typed into a value box is parsed. makeView and proc come from the shared ViewTest fixture.
 * Several tests build a second view on the same processor to show that state is kept in the engine
 * rather than in a view. Changes are followed by pump so that queued button, attachment and editor
 * callbacks have run before anything is checked.
 */
#include "ViewTestSupport.h"

#include "gui/lookandfeel/KnobProperties.h"
#include "processor/Parameters.h"

#include <cstdint>

namespace
{
// String::hashCode worked out again: h = 31 h + c over the code points, 32-bit, from 0.
int seedFor (const char* title)
{
    // Unsigned arithmetic makes the overflow of h wrap, which is well defined. For "AB", h goes
    // from 65 to 31 * 65 + 66 = 2081.
    std::uint32_t h = 0;
    for (const char* c = title; *c != 0; ++c)
        h = 31u * h + (std::uint32_t) (unsigned char) *c;
    // Masking the sign bit, taking the remainder by 100000 and adding 1 keeps every seed in
    // 1..100000. For "AB" the result is 2081 % 100000 + 1 = 2082.
    return (int) ((h & 0x7fffffffu) % 100000u) + 1;
}

// getARGB returns an unsigned word, and an opaque colour's word is above INT_MAX. Widening it to
// int64 keeps it positive, so it compares equal to the int64 read back from the accent property.
juce::int64 argb (juce::Colour c) { return (juce::int64) c.getARGB(); }
} // namespace

using ViewConstruction = viewtest::ViewTest;

// Each row gives one knob's expected title, accent colour and flags; ink marks the knobs printed
// on the pedal face rather than on the top band.
TEST_F (ViewConstruction, KnobsCarryTheirDrawingProperties)
{
    auto& v = makeView();
    // Only ink knobs carry this 0 to 10 scale; every other knob is expected to have an empty scale
    // property.
    const juce::String pedalScale = "0,1,2,3,4,5,6,7,8,9,10";

    const struct
    {
        // A reference into the view made by makeView, so the table is only valid while that view
        // lives.
        VextromBassView::Knob& knob;
        const char* title;
        juce::int64 accent;
        bool bipolar, flat, barTop, ink;
    } rows[] = {
        { v.inputKnob, "INPUT", argb (Colours_::io), true, true, false, false },
        { v.compKnob, "COMP", argb (Colours_::comp), false, true, false, false },
        { v.outputKnob, "OUTPUT", argb (Colours_::io), true, true, false, false },
        { v.driveKnob, "DRIVE", argb (Colours_::amp), false, false, false, true },
        { v.grindKnob, "GRIND", argb (Colours_::grind), false, false, false, true },
        { v.bassKnob, "BASS", argb (Colours_::amp), false, false, true, true },
        { v.trebleKnob, "TREBLE", argb (Colours_::amp), false, false, true, true },
        { v.presenceKnob, "PRESENCE", argb (Colours_::amp), false, false, true, true },
        { v.scoopKnob, "SCOOP", argb (Colours_::amp), false, false, true, true },
    };

    for (const auto& row : rows)
    {
        // Tags every failure in this pass with the knob's title.
        SCOPED_TRACE (row.title);
        const auto& props = row.knob.slider.getProperties();
        EXPECT_EQ (row.knob.label.getText(), row.title);
        EXPECT_EQ (row.knob.slider.getName(), row.title);
        EXPECT_EQ ((juce::int64) props[kAccentId], row.accent);
        EXPECT_EQ ((bool) props[kBipolarId], row.bipolar);
        EXPECT_EQ ((bool) props[kFlatId], row.flat);
        EXPECT_EQ ((bool) props[kBarId], row.barTop);
        EXPECT_EQ (props[kScaleId].toString(), row.ink ? pedalScale : juce::String());
        // The seed must match seedFor on the title, so it depends on nothing but the title text.
        EXPECT_EQ ((int) props[kSeedId], seedFor (row.title));
        EXPECT_GE ((int) props[kSeedId], 1);
        EXPECT_LE ((int) props[kSeedId], 100000);

        // The ink flag is also set on the title label and on the slider's value box, so that both
        // draw in the same style as the knob.
        EXPECT_EQ ((bool) row.knob.label.getProperties()["ink"], row.ink);
        int valueBoxes = 0;
        for (auto* child : row.knob.slider.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
            {
                ++valueBoxes;
                EXPECT_EQ ((bool) box->getProperties()["ink"], row.ink);
            }
        // Exactly one Label child means the value box is the only label the slider owns.
        EXPECT_EQ (valueBoxes, 1);

        // Seven-thirty to four-thirty, 240 pixels for the whole range, editable 90 x 18 box.
        EXPECT_FLOAT_EQ (row.knob.slider.getRotaryParameters().startAngleRadians, juce::MathConstants<float>::pi * 1.25f);
        EXPECT_FLOAT_EQ (row.knob.slider.getRotaryParameters().endAngleRadians, juce::MathConstants<float>::pi * 2.75f);
        EXPECT_TRUE (row.knob.slider.getRotaryParameters().stopAtEnd);
        EXPECT_EQ (row.knob.slider.getMouseDragSensitivity(), 240);
        EXPECT_TRUE (row.knob.slider.isTextBoxEditable());
        EXPECT_EQ (row.knob.slider.getTextBoxWidth(), 90);
        EXPECT_EQ (row.knob.slider.getTextBoxHeight(), 18);
        // Both start true, so the false values checked below must have been written by
        // getInterceptsMouseClicks.
        bool self = true, children = true;
        row.knob.label.getInterceptsMouseClicks (self, children);
        // The title label takes no clicks for itself or its children.
        EXPECT_FALSE (self || children);
    }

    // Only GRIND is checked for a body colour and the worn flag.
    EXPECT_EQ ((juce::int64) v.grindKnob.slider.getProperties()[kBodyId], (juce::int64) 0xff3c0b0c);
    EXPECT_TRUE ((bool) v.grindKnob.slider.getProperties()[kWornId]);
    EXPECT_TRUE ((bool) v.bypassButton.getProperties()["smallText"]);
}

TEST_F (ViewConstruction, SeedsAreTheSameForEveryViewOfTheSameTitles)
{
    auto& first = makeView();
    // Reading the seed into an int before the second view exists keeps the comparison independent
    // of the first view's property storage.
    const int drive = first.driveKnob.slider.getProperties()[kSeedId];
    // A second view on the same processor; it must get the same DRIVE seed, so the seed can only
    // depend on what both views share.
    VextromBassView second (*proc);
    EXPECT_EQ ((int) second.driveKnob.slider.getProperties()[kSeedId], drive);
}

TEST_F (ViewConstruction, DoubleClickAndAltClickReturnToTheParameterDefault)
{
    auto& v = makeView();
    auto& bass = v.bassKnob.slider;
    const auto* info = gravelo::params::find (gravelo::params::id::ampBass);
    ASSERT_NE (info, nullptr);
    ASSERT_NE (info->defaultValue, 5.0f); // the middle of the range would pass by accident

    // A synchronous notification pushes 1.0 to the parameter at once, so the reset below has a
    // value to undo.
    bass.setValue (1.0, juce::sendNotificationSync);
    // The click count of 2 makes this a double click.
    bass.mouseDoubleClick (viewtest::mouseAt (bass, { 50, 50 }, {}, 2));
    EXPECT_FLOAT_EQ (gravelo::test::valueOf (*proc, gravelo::params::id::ampBass), info->defaultValue);

    bass.setValue (1.0, juce::sendNotificationSync);
    // Alt is held together with the left button on the press; the release still carries alt.
    bass.mouseDown (viewtest::mouseAt (bass, { 50, 50 }, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
    bass.mouseUp (viewtest::mouseAt (bass, { 50, 50 }, juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ (gravelo::test::valueOf (*proc, gravelo::params::id::ampBass), info->defaultValue);
}

TEST_F (ViewConstruction, SwitchesWriteTheProcessorFlags)
{
    auto& v = makeView();
    ASSERT_FALSE (proc->bypassed.load());
    ASSERT_FALSE (proc->tunerOn.load());
    ASSERT_TRUE (proc->tunerMutes.load());
    // The mute switch stays hidden until the tuner is on.
    EXPECT_FALSE (v.muteToggle.isVisible());

    // triggerClick delivers its click through the message queue, so pump must run before the flags
    // are read.
    v.bypassButton.triggerClick();
    v.tunerButton.triggerClick();
    viewtest::pump();
    EXPECT_TRUE (proc->bypassed.load());
    EXPECT_TRUE (proc->tunerOn.load());
    EXPECT_TRUE (v.muteToggle.isVisible());

    v.muteToggle.triggerClick();
    viewtest::pump();
    EXPECT_FALSE (proc->tunerMutes.load());

    // A view opened later shows the engine's current state.
    VextromBassView later (*proc);
    EXPECT_TRUE (later.bypassButton.getToggleState());
    EXPECT_TRUE (later.tunerButton.getToggleState());
    EXPECT_FALSE (later.muteToggle.getToggleState());
    EXPECT_TRUE (later.muteToggle.isVisible());
}

TEST_F (ViewConstruction, CabAndGrindSwitchesFollowTheirParametersBothWays)
{
    auto& v = makeView();
    using gravelo::test::setValue;
    using gravelo::test::valueOf;

    setValue (*proc, gravelo::params::id::cab, 1.0f);
    setValue (*proc, gravelo::params::id::grindOn, 0.0f);
    viewtest::pump(); // attachments hear of host changes asynchronously
    EXPECT_TRUE (v.cabButton.getToggleState());
    EXPECT_FALSE (v.grindButton.getToggleState());
    // With grind off, the knob's title turns faint and the knob is drawn at 45 percent alpha.
    EXPECT_EQ (v.grindKnob.label.findColour (juce::Label::textColourId), Colours_::faint);
    EXPECT_NEAR (v.grindKnob.slider.getAlpha(), 0.45f, 0.5f / 255.0f); // stored in 8 bits

    // The clicks flip both parameters: cab goes from 1 to 0 and grindOn from 0 to 1.
    v.cabButton.triggerClick();
    v.grindButton.triggerClick();
    viewtest::pump();
    EXPECT_EQ (valueOf (*proc, gravelo::params::id::cab), 0.0f);
    EXPECT_EQ (valueOf (*proc, gravelo::params::id::grindOn), 1.0f);
    EXPECT_EQ (v.grindKnob.label.findColour (juce::Label::textColourId), Colours_::grind);
    EXPECT_FLOAT_EQ (v.grindKnob.slider.getAlpha(), 1.0f);
}

TEST_F (ViewConstruction, GrindOffAtConstructionIsDrawnOffFromTheStart)
{
    // Grind is turned off before the view exists, so the off look must come from construction and
    // not from a change notification.
    gravelo::test::setValue (*proc, gravelo::params::id::grindOn, 0.0f);
    auto& v = makeView();
    EXPECT_FALSE (v.grindButton.getToggleState());
    EXPECT_EQ (v.grindKnob.label.findColour (juce::Label::textColourId), Colours_::faint);
    EXPECT_NEAR (v.grindKnob.slider.getAlpha(), 0.45f, 0.5f / 255.0f); // stored in 8 bits
}

TEST_F (ViewConstruction, ThemedColoursFollowTheTheme)
{
    auto& v = makeView();
    EXPECT_EQ (v.inputKnob.label.findColour (juce::Label::textColourId), Colours_::text);
    EXPECT_EQ (v.bypassButton.findColour (juce::TextButton::textColourOnId), juce::Colours::white);
    EXPECT_EQ (v.tunerButton.findColour (juce::TextButton::buttonOnColourId), Colours_::comp);

    // gLightMode is global, so it is set before refreshTheme reads it.
    gLightMode = true;
    // A non-null backdrop is given so that the later check proves refreshTheme drops it.
    v.backdropImage = juce::Image (juce::Image::ARGB, 4, 4, true);
    v.refreshTheme();

    EXPECT_EQ (v.inputKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xff1a1917u));
    EXPECT_EQ (v.inputKnob.slider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff4f4b45u));
    EXPECT_EQ ((juce::int64) v.compKnob.slider.getProperties()[kAccentId], (juce::int64) 0xffd4820a);
    EXPECT_EQ (v.bypassButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffa36407u));
    EXPECT_EQ (v.cabButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4820au));
    EXPECT_TRUE (v.backdropImage.isNull());

    // Printed on the pedal: the same in both themes.
    EXPECT_EQ (v.driveKnob.label.findColour (juce::Label::textColourId), Colours_::text);
    EXPECT_EQ (v.driveKnob.slider.findColour (juce::Slider::textBoxTextColourId), Colours_::dim);
}

TEST_F (ViewConstruction, ThemeComesFromTheSettingsFile)
{
    // Each case overwrites this file and then builds a view that reads it.
    const auto file = gravelo::ui::uiSettingsFile();
    const struct
    {
        const char* content;
        bool light;
    } cases[] = {
        { "<GraveloSettings lightMode=\"1\"/>", true },
        { "<GraveloSettings lightMode=\"0\"/>", false },
        { "<Other lightMode=\"yes\"/>", true },
        { "<GraveloSettings/>", false },
    };

    for (const auto& c : cases)
    {
        gravelo::test::writeText (file, c.content);
        // The theme starts opposite to the expected one, so a view that never touches gLightMode
        // fails the check.
        gLightMode = ! c.light;
        VextromBassView v (*proc);
        EXPECT_EQ (gLightMode, c.light) << c.content;
    }

    // Unreadable or missing: the theme in force stays.
    for (bool inForce : { false, true })
    {
        // Text that is not XML stands for an unreadable settings file.
        gravelo::test::writeText (file, "lightMode=1");
        gLightMode = inForce;
        {
            // The view is built and destroyed in its own scope before the theme is checked.
            VextromBassView v (*proc);
        }
        EXPECT_EQ (gLightMode, inForce);

        // With the file deleted, the missing-file case is tested next.
        file.deleteFile();
        gLightMode = inForce;
        {
            VextromBassView v (*proc);
        }
        EXPECT_EQ (gLightMode, inForce);
    }
}

TEST_F (ViewConstruction, TypingIntoAValueBoxTakesNumbersOnly)
{
    auto& v = makeView();
    // Keeps the last Label child of the slider, which is its value box.
    juce::Label* box = nullptr;
    for (auto* child : v.driveKnob.slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;
    ASSERT_NE (box, nullptr);

    // DRIVE at 10; what each typed text leaves it at, after Return.
    const struct
    {
        const char* typed;
        float drive;
    } cases[] = {
        { "abc", 10.0f },
        { "", 10.0f },
        { "7,5", 7.5f },
        { "x", 7.5f },
        { " 3.25 ", 3.25f },
    };
    // The cases run in order from this value, each starting where the last one left DRIVE: "x"
    // keeps the 7.5 set by "7,5".
    gravelo::test::setValue (*proc, gravelo::params::id::ampDrive, 10.0f);

    for (const auto& c : cases)
    {
        box->showEditor();
        auto* editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (c.typed);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        viewtest::pump (10); // the editor tells its label later
        ASSERT_FALSE (box->isBeingEdited());
        EXPECT_FLOAT_EQ (gravelo::test::valueOf (*proc, gravelo::params::id::ampDrive), c.drive) << "typed \"" << c.typed << "\"";
        // After each entry the box shows the knob's own text for the value, so rejected text does
        // not stay in it.
        EXPECT_EQ (box->getText(), v.driveKnob.slider.getTextFromValue (c.drive)) << "the box shows the value again";
    }
}
