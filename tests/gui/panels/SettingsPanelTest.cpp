/*
 * Tests SettingsPanel: its layout in a centred card, the separators it paints, the theme radio
 * buttons, its colours in both themes and its callbacks. It also covers how it opens the manual
 * through a replaceable desktop, the parameter knobs built from the processor's tree, the tuner
 * knob and the cabinet IR row. The fixture owns a VextromBassProcessor whose apvts some tests pass
 * in. Tests set the on callbacks before clicking with guitest::click, and replace manualLocations
 * and desktop so the manual tests touch only a temporary folder and launch nothing.
 */
#include "gui/GuiTestSupport.h"

#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"
#include "processor/PluginProcessor.h"

namespace
{
class SettingsPanelTest : public guitest::ThemeGuard
{
protected:
    // Declared before parameters, so the processor exists when parameters.tree binds to its apvts.
    VextromBassProcessor processor;
    struct
    {
        juce::AudioProcessorValueTreeState& tree;
    } parameters { processor.apvts };
};
} // namespace

TEST_F (SettingsPanelTest, LaysOutTheCardCentredInTheView)
{
    // The first argument true is the one that makes the audio button visible, as the callbacks
    // test below shows.
    SettingsPanel panel (true, &parameters.tree);
    panel.setSize (690, 596);

    // Card 400 x 560 at ((690 - 400) / 2, (596 - 560) / 2) = (145, 18).
    ASSERT_EQ (panel.parameterKnobs.size(), 2u);
    const struct
    {
        juce::Component* c;
        juce::Rectangle<int> bounds;
    } rows[] = {
        { &panel.titleLabel, { 169, 40, 352, 26 } },
        { &panel.appearanceHeading, { 169, 82, 352, 14 } },
        { &panel.darkButton, { 169, 104, 90, 30 } },
        { &panel.lightButton, { 267, 104, 90, 30 } },
        { &panel.soundHeading, { 169, 158, 240, 14 } },
        { panel.parameterKnobs[0].get(), { 169, 178, 96, 90 } },
        { panel.parameterKnobs[1].get(), { 273, 178, 96, 90 } },
        { &panel.tunerHeading, { 425, 158, 96, 14 } },
        { &panel.tunerKnob, { 425, 178, 96, 90 } },
        { &panel.cabinetHeading, { 169, 290, 352, 14 } },
        { &panel.loadIrButton, { 169, 312, 150, 30 } },
        { &panel.forgetIrButton, { 327, 312, 150, 30 } },
        { &panel.irName, { 169, 348, 352, 16 } },
        { &panel.irNote, { 169, 366, 352, 32 } },
        { &panel.manualHeading, { 169, 420, 352, 14 } },
        { &panel.manualButton, { 169, 442, 130, 30 } },
        { &panel.manualNote, { 169, 478, 352, 34 } },
        { &panel.audioButton, { 169, 524, 150, 32 } },
        { &panel.closeButton, { 441, 524, 80, 32 } },
    };

    // Rows start at x 169, the card's 145 plus a 24 inset, and full-width rows are 352 = 400 - 2 x
    // 24, so the close button ends at 441 + 80 = 521.
    for (auto& r : rows)
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName() << " " << r.c->getBounds().toString();

    // A knob: its title on top, then the dial with its value below (16 + 2 + 72).
    EXPECT_EQ (panel.tunerKnob.title.getBounds(), juce::Rectangle<int> (0, 0, 96, 16));
    // The slider starts at 18, the title's 16 plus a gap of 2, and 18 + 72 = 90, the knob's
    // height.
    EXPECT_EQ (panel.tunerKnob.slider.getBounds(), juce::Rectangle<int> (0, 18, 96, 72));
}

TEST_F (SettingsPanelTest, PaintsASeparatorTenAboveEachHeadingAfterTheFirst)
{
    for (bool light : { false, true })
    {
        gLightMode = light;
        SettingsPanel panel (false);
        panel.setSize (690, 596);
        // Paints the whole panel, card and separators included, into one image.
        const auto image = guitest::snapshot (panel);

        // 352 x 1 at (145 + 24, heading - 10), in the outline's colour, on the card's fill:
        // above "SOUND" (158), "CABINET IR" (290) and "MANUAL" (420).
        const auto line = light ? 0xffb3aea5u : 0xff26282du, fill = light ? 0xfff6f4efu : 0xff17181bu;
        for (int y : { 148, 280, 410 })
        {
            // x 169 and 520 are on the line while 168 and 521 are fill, and rows y - 1 and y + 1
            // are fill, so the line is exactly 352 by 1.
            EXPECT_EQ (image.getPixelAt (169, y).getARGB(), line) << y;
            EXPECT_EQ (image.getPixelAt (520, y).getARGB(), line) << y;
            EXPECT_EQ (image.getPixelAt (168, y).getARGB(), fill) << y;
            EXPECT_EQ (image.getPixelAt (521, y).getARGB(), fill) << y;
            EXPECT_EQ (image.getPixelAt (300, y - 1).getARGB(), fill) << y;
            EXPECT_EQ (image.getPixelAt (300, y + 1).getARGB(), fill) << y;
        }
    }
}

TEST_F (SettingsPanelTest, ThemeButtonsStartFromTheThemeAndReportTheChosenOne)
{
    for (bool light : { false, true })
    {
        gLightMode = light;
        SettingsPanel panel (false);
        // The starting toggle states come from gLightMode when the panel is built.
        EXPECT_EQ (panel.darkButton.getToggleState(), ! light);
        EXPECT_EQ (panel.lightButton.getToggleState(), light);

        std::vector<bool> changes;
        // Records every reported flag, so a double report would show as two entries.
        panel.onThemeChange = [&changes] (bool l) { changes.push_back (l); };

        // The one that is off: it comes on, the other goes off, the new flag is reported once.
        auto& other = light ? panel.darkButton : panel.lightButton;
        // Clicks the button that is off; both buttons share radio group 4201, checked further
        // down, so the other one turns off.
        guitest::click (other);
        EXPECT_EQ (changes, std::vector<bool> { ! light });
        EXPECT_TRUE (other.getToggleState());
        EXPECT_FALSE ((light ? panel.lightButton : panel.darkButton).getToggleState());
    }
}

TEST_F (SettingsPanelTest, ColoursFollowTheTheme)
{
    SettingsPanel panel (true);

    const struct
    {
        bool light;
        juce::uint32 text, dim, onText;
    } themes[] = {
        { false, 0xfff1efe9u, 0xff8a8d95u, 0xffffffffu },
        { true, 0xff1a1917u, 0xff4f4b45u, 0xffcc483eu },
    };

    for (auto& t : themes)
    {
        gLightMode = t.light;
        // Colours are read when applyColours runs, so it is called again after each change of the
        // flag.
        panel.applyColours();

        EXPECT_EQ (panel.titleLabel.findColour (juce::Label::textColourId).getARGB(), t.text);
        EXPECT_EQ (panel.appearanceHeading.findColour (juce::Label::textColourId).getARGB(), t.dim);
        EXPECT_EQ (panel.manualHeading.findColour (juce::Label::textColourId).getARGB(), t.dim);

        for (auto* b : { &panel.darkButton, &panel.lightButton, &panel.manualButton, &panel.audioButton, &panel.closeButton })
        {
            EXPECT_EQ (b->findColour (juce::TextButton::textColourOffId).getARGB(), t.text) << b->getButtonText();
            EXPECT_EQ (b->findColour (juce::TextButton::textColourOnId).getARGB(), t.onText) << b->getButtonText();
        }
    }

    // Checked once after the loop, while the light theme from the last iteration is still set.
    EXPECT_EQ (panel.lightButton.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffff5a4eu);
    EXPECT_EQ (panel.lightButton.getRadioGroupId(), 4201);
    EXPECT_EQ (panel.darkButton.getRadioGroupId(), 4201);
}

TEST_F (SettingsPanelTest, ButtonsRunTheirCallbacksAndAudioSettingsShowsOnlyInTheStandalone)
{
    // A temporary panel built with false: the audio button is there but hidden.
    EXPECT_FALSE (SettingsPanel (false).audioButton.isVisible());

    SettingsPanel panel (true);
    EXPECT_TRUE (panel.audioButton.isVisible());

    int audio = 0, closed = 0;
    panel.onAudioSettings = [&audio] { ++audio; };
    panel.onClose = [&closed] { ++closed; };

    guitest::click (panel.audioButton);
    EXPECT_EQ (audio, 1);
    // The audio button must not also run onClose.
    EXPECT_EQ (closed, 0);
    guitest::click (panel.closeButton);
    EXPECT_EQ (closed, 1);
}

TEST_F (SettingsPanelTest, OpenManualFallsBackToTheWebWhenTheManualIsAbsentOrAFolder)
{
    // TemporaryFile gives a unique path; the folder and file made under it are removed at the end.
    const juce::TemporaryFile scratch;
    const auto manual = scratch.getFile().getChildFile ("manual.html");

    SettingsPanel panel (false);
    juce::StringArray launched;
    panel.manualLocations = { manual };
    // desktop takes two launchers, one for files and one for URLs; both record what they get and
    // report success.
    panel.desktop = { [&launched] (const juce::File& f) { launched.add (f.getFullPathName()); return true; },
                      [&launched] (const juce::URL& u) { launched.add (u.toString (true)); return true; } };

    // Three clicks: no file, a folder of that name, then a real file. Only the last opens the
    // local manual; the first two fall back to the web address.
    guitest::click (panel.manualButton); // absent
    ASSERT_TRUE (manual.createDirectory());
    guitest::click (panel.manualButton); // a folder of that name
    ASSERT_TRUE (manual.deleteRecursively() && manual.replaceWithText ("<html></html>"));
    guitest::click (panel.manualButton);

    EXPECT_EQ (launched, juce::StringArray ({ "https://drovane.com/manual", "https://drovane.com/manual", manual.getFullPathName().toRawUTF8() }));
    scratch.getFile().deleteRecursively();
}

// Where nothing can open the manual (no browser, no xdg-open), the card says where it is; the
// button's tooltip says so too, before any click.
TEST_F (SettingsPanelTest, WhereNothingOpensTheManualTheCardSaysWhereItIs)
{
    const juce::TemporaryFile scratch;
    const auto manual = scratch.getFile().getChildFile ("manual.html");
    // Here the scratch folder is made first, so the manual file can be written into it.
    ASSERT_TRUE (scratch.getFile().createDirectory() && manual.replaceWithText ("<html></html>"));

    SettingsPanel panel (true);
    panel.setBounds (0, 0, 690, 596);
    panel.manualLocations = { manual };
    bool canOpen = false;
    // Both launchers return canOpen, so changing it stands for a desktop that can or cannot open
    // anything.
    panel.desktop = { [&canOpen] (const juce::File&) { return canOpen; }, [&canOpen] (const juce::URL&) { return canOpen; } };

    EXPECT_TRUE (panel.manualNote.getText().isEmpty());
    guitest::click (panel.manualButton);
    // When nothing can open the file, the note and the tooltip name the local path.
    EXPECT_EQ (panel.manualNote.getText(), "Nothing here can open it. The manual is at " + manual.getFullPathName());
    EXPECT_TRUE (panel.manualButton.getTooltip().endsWith (manual.getFullPathName()));
    EXPECT_TRUE (panel.manualNote.isVisible());
    EXPECT_TRUE (panel.manualNote.getBounds().getBottom() < panel.audioButton.getY()) << "the note sits above the bottom row";

    canOpen = true;
    guitest::click (panel.manualButton);
    // A successful open clears the note.
    EXPECT_TRUE (panel.manualNote.getText().isEmpty());

    manual.deleteFile();
    canOpen = false;
    guitest::click (panel.manualButton);
    // With the file gone, the note names the web address instead.
    EXPECT_EQ (panel.manualNote.getText(), "Nothing here can open it. The manual is at https://drovane.com/manual");
    scratch.getFile().deleteRecursively();
}

TEST_F (SettingsPanelTest, CardKnobsComeFromTheTableAndSetTheirParametersByVisibleSteps)
{
    SettingsPanel panel (false, &parameters.tree);
    ASSERT_EQ (panel.parameterKnobs.size(), 2u);
    auto& gate = panel.parameterKnobs[0]->slider;
    auto& blend = panel.parameterKnobs[1]->slider;
    EXPECT_EQ (panel.parameterKnobs[0]->title.getText(), "GATE");
    EXPECT_EQ (panel.parameterKnobs[1]->title.getText(), "BLEND");
    EXPECT_EQ (gate.getTextFromValue (gate.getValue()), "Off") << "the gate's default";
    EXPECT_EQ (blend.getTextFromValue (blend.getValue()), "0 %");

    auto* gateParam = parameters.tree.getRawParameterValue ("gate");
    auto* blendParam = parameters.tree.getRawParameterValue ("blend");
    // fineUp is Up with Shift, the finer of the two steps.
    const juce::KeyPress up (juce::KeyPress::upKey), fineUp (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0);

    // A tenth would snap back to where it was on these: two of their steps, one with Shift.
    const struct
    {
        KnobSlider& knob;
        std::atomic<float>* value;
        juce::KeyPress key;
        float expected;
    } steps[] = {
        { gate, gateParam, up, -79.0f },
        { gate, gateParam, fineUp, -78.5f },
        { blend, blendParam, up, 2.0f },
        { blend, blendParam, fineUp, 3.0f },
    };
    // Keys act in turn on the current value: the gate goes from -80 (Off) to -79, then -78.5; the
    // blend goes from 0 to 2, then 3.
    for (const auto& s : steps)
    {
        EXPECT_TRUE (s.knob.keyPressed (s.key));
        EXPECT_FLOAT_EQ (s.value->load(), s.expected) << s.knob.getName();
    }

    // A synchronous notification writes the parameter before the next line reads it.
    gate.setValue (-45.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (gateParam->load(), -45.0f);
    EXPECT_EQ (gate.getTextFromValue (gate.getValue()), "-45.0 dB");
    EXPECT_TRUE (gate.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_FLOAT_EQ (gateParam->load(), -80.0f) << "Delete returns the default, Off";
    // The tooltip starts with the title and the value text, then the description.
    EXPECT_TRUE (gate.getTooltip().startsWith ("GATE: Off\nNoise gate"));
}

TEST_F (SettingsPanelTest, TheTunerKnobShowsHertzAndReportsOnlyThePlayersChanges)
{
    SettingsPanel panel (false);
    auto& knob = panel.tunerKnob.slider;
    std::vector<int> reported;
    panel.onTunerReferenceChange = [&reported] (int hz) { reported.push_back (hz); };

    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "440 Hz");
    // showTunerReference sets the shown value without calling onTunerReferenceChange.
    panel.showTunerReference (442);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "442 Hz");
    EXPECT_TRUE (reported.empty()) << "what is shown is not reported back";

    // From 442: Up gives 444, Shift+Down gives 443, End goes to the top, 466, and Home to the
    // bottom, 415. The text 432 is reported, "a4" leaves the value at 432 and reports nothing, and
    // Delete goes back to the default, 440.
    knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    knob.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0));
    knob.keyPressed (juce::KeyPress (juce::KeyPress::endKey));
    knob.keyPressed (juce::KeyPress (juce::KeyPress::homeKey));
    knob.setValue (knob.getValueFromText ("432 Hz"), juce::sendNotificationSync);
    knob.setValue (knob.getValueFromText ("a4"), juce::sendNotificationSync); // no number: stays
    knob.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_EQ (reported, (std::vector<int> { 444, 443, 466, 415, 432, 440 }));
}

TEST_F (SettingsPanelTest, TheCabinetRowNamesTheResponseAndSaysWhyAFileWasRefused)
{
    SettingsPanel panel (false);
    int loads = 0, forgets = 0;
    panel.onLoadCabinetIr = [&loads] { ++loads; };
    panel.onForgetCabinetIr = [&forgets] { ++forgets; };

    // With nothing loaded the row names the built-in top cut, and the forget button is disabled.
    EXPECT_EQ (panel.irName.getText(), "None loaded: CAB plays its built-in top cut");
    EXPECT_FALSE (panel.forgetIrButton.isEnabled()) << "nothing to forget";

    // A shown name is prefixed with "Loaded: " and enables the forget button.
    panel.showCabinetIr ("Ampeg 8x10");
    EXPECT_EQ (panel.irName.getText(), "Loaded: Ampeg 8x10");
    EXPECT_TRUE (panel.forgetIrButton.isEnabled());
    // The refusal reason is shown as given, in its own label.
    panel.showCabinetIrNote ("notes.txt is not an audio file");
    EXPECT_EQ (panel.irNote.getText(), "notes.txt is not an audio file");

    // Each button click runs its callback exactly once.
    guitest::click (panel.loadIrButton);
    guitest::click (panel.forgetIrButton);
    EXPECT_EQ (loads, 1);
    EXPECT_EQ (forgets, 1);
}
