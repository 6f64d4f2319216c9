#include "gui/GuiTestSupport.h"

#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

using SettingsPanelTest = guitest::ThemeGuard;

TEST_F (SettingsPanelTest, LaysOutTheCardCentredInTheView)
{
    SettingsPanel panel (true);
    panel.setSize (690, 596);

    // Card 400 x 360 at ((690 - 400) / 2, (596 - 360) / 2) = (145, 118).
    const struct
    {
        juce::Component* c;
        juce::Rectangle<int> bounds;
    } rows[] = {
        { &panel.titleLabel, { 169, 140, 352, 26 } },
        { &panel.appearanceHeading, { 169, 182, 352, 14 } },
        { &panel.darkButton, { 169, 204, 90, 30 } },
        { &panel.lightButton, { 267, 204, 90, 30 } },
        { &panel.manualHeading, { 169, 320, 352, 14 } },
        { &panel.manualButton, { 169, 342, 130, 30 } },
        { &panel.audioButton, { 169, 424, 150, 32 } },
        { &panel.closeButton, { 441, 424, 80, 32 } },
    };

    for (auto& r : rows)
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName() << " " << r.c->getBounds().toString();
}

TEST_F (SettingsPanelTest, PaintsTheSeparatorTenAboveTheManualHeading)
{
    for (bool light : { false, true })
    {
        gLightMode = light;
        SettingsPanel panel (false);
        panel.setSize (690, 596);
        const auto image = guitest::snapshot (panel);

        // 352 x 1 at (145 + 24, 320 - 10), in the outline's colour, on the card's fill.
        const auto line = light ? 0xffb3aea5u : 0xff26282du, fill = light ? 0xfff6f4efu : 0xff17181bu;
        EXPECT_EQ (image.getPixelAt (169, 310).getARGB(), line);
        EXPECT_EQ (image.getPixelAt (520, 310).getARGB(), line);
        EXPECT_EQ (image.getPixelAt (168, 310).getARGB(), fill);
        EXPECT_EQ (image.getPixelAt (521, 310).getARGB(), fill);
        EXPECT_EQ (image.getPixelAt (300, 309).getARGB(), fill);
        EXPECT_EQ (image.getPixelAt (300, 311).getARGB(), fill);
    }
}

TEST_F (SettingsPanelTest, ThemeButtonsStartFromTheThemeAndReportTheChosenOne)
{
    for (bool light : { false, true })
    {
        gLightMode = light;
        SettingsPanel panel (false);
        EXPECT_EQ (panel.darkButton.getToggleState(), ! light);
        EXPECT_EQ (panel.lightButton.getToggleState(), light);

        std::vector<bool> changes;
        panel.onThemeChange = [&changes] (bool l) { changes.push_back (l); };

        // The one that is off: it comes on, the other goes off, the new flag is reported once.
        auto& other = light ? panel.darkButton : panel.lightButton;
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

    EXPECT_EQ (panel.lightButton.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffff5a4eu);
    EXPECT_EQ (panel.lightButton.getRadioGroupId(), 4201);
    EXPECT_EQ (panel.darkButton.getRadioGroupId(), 4201);
}

TEST_F (SettingsPanelTest, ButtonsRunTheirCallbacksAndAudioSettingsShowsOnlyInTheStandalone)
{
    EXPECT_FALSE (SettingsPanel (false).audioButton.isVisible());

    SettingsPanel panel (true);
    EXPECT_TRUE (panel.audioButton.isVisible());

    int audio = 0, closed = 0;
    panel.onAudioSettings = [&audio] { ++audio; };
    panel.onClose = [&closed] { ++closed; };

    guitest::click (panel.audioButton);
    EXPECT_EQ (audio, 1);
    EXPECT_EQ (closed, 0);
    guitest::click (panel.closeButton);
    EXPECT_EQ (closed, 1);
}

TEST_F (SettingsPanelTest, OpenManualFallsBackToTheWebWhenTheManualIsAbsentOrAFolder)
{
    const juce::TemporaryFile scratch;
    const auto manual = scratch.getFile().getChildFile ("manual.html");

    SettingsPanel panel (false);
    juce::StringArray launched;
    panel.manualLocations = { manual };
    panel.desktop = { [&launched] (const juce::File& f) { launched.add (f.getFullPathName()); return true; },
                      [&launched] (const juce::URL& u) { launched.add (u.toString (true)); return true; } };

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
    ASSERT_TRUE (scratch.getFile().createDirectory() && manual.replaceWithText ("<html></html>"));

    SettingsPanel panel (true);
    panel.setBounds (0, 0, 690, 596);
    panel.manualLocations = { manual };
    bool canOpen = false;
    panel.desktop = { [&canOpen] (const juce::File&) { return canOpen; }, [&canOpen] (const juce::URL&) { return canOpen; } };

    EXPECT_TRUE (panel.manualNote.getText().isEmpty());
    guitest::click (panel.manualButton);
    EXPECT_EQ (panel.manualNote.getText(), "Nothing here can open it. The manual is at " + manual.getFullPathName());
    EXPECT_TRUE (panel.manualButton.getTooltip().endsWith (manual.getFullPathName()));
    EXPECT_TRUE (panel.manualNote.isVisible());
    EXPECT_TRUE (panel.manualNote.getBounds().getBottom() < panel.audioButton.getY()) << "the note sits above the bottom row";

    canOpen = true;
    guitest::click (panel.manualButton);
    EXPECT_TRUE (panel.manualNote.getText().isEmpty());

    manual.deleteFile();
    canOpen = false;
    guitest::click (panel.manualButton);
    EXPECT_EQ (panel.manualNote.getText(), "Nothing here can open it. The manual is at https://drovane.com/manual");
    scratch.getFile().deleteRecursively();
}
