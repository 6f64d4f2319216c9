#include "gui/GuiTestSupport.h"

#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

using ControlDrawing = guitest::ThemeGuard;

TEST_F (ControlDrawing, TooltipOpensAwayFromTheNearerEdgesAndStaysInsideItsArea)
{
    VextromLookAndFeel lf;
    const juce::String tip = "Cab: a speaker cabinet's top-end roll-off.";
    const juce::Rectangle<int> area (0, 0, 800, 600);
    const auto layout = layoutTooltip (tip, juce::Colours::black);
    const int w = (int) (layout.getWidth() + 20.0f), h = (int) (layout.getHeight() + 12.0f);

    // Upper left: to the right of and below the pointer.
    EXPECT_EQ (lf.getTooltipBounds (tip, { 100, 50 }, area), juce::Rectangle<int> (124, 56, w, h));
    // Lower right: to the left of and above it.
    EXPECT_EQ (lf.getTooltipBounds (tip, { 790, 590 }, area), juce::Rectangle<int> (790 - (w + 12), 590 - (h + 6), w, h));

    // A long tip in a small area is clipped to the area and pushed inside it.
    const juce::String longTip = juce::String::repeatedString ("Drive ", 40);
    const juce::Rectangle<int> small (10, 20, 200, 60);

    for (auto pos : { juce::Point<int> (150, 30), juce::Point<int> (15, 75), juce::Point<int> (209, 79) })
    {
        const auto r = lf.getTooltipBounds (longTip, pos, small);
        EXPECT_TRUE (small.contains (r)) << r.toString() << " for pointer " << pos.toString();
        EXPECT_EQ (r.getWidth(), 200);
    }
}

TEST_F (ControlDrawing, DeviceSelectorMeterUsesTheFourthRootOfTheLevel)
{
    VextromLookAndFeel lf;
    auto meter = [&lf] (float level) {
        return guitest::drawInto (100, 12, [&] (juce::Graphics& g) { lf.drawLevelMeter (g, 100, 12, level); });
    };

    // 0.0001 -> v = 0.1: ten units filled of a hundred.
    const auto quiet = meter (0.0001f);
    EXPECT_EQ (quiet.getPixelAt (5, 6).getAlpha(), 255);
    EXPECT_EQ (quiet.getPixelAt (14, 6).getAlpha(), 0x24);

    // 2.0 is capped at the full width; below zero only the track shows.
    EXPECT_EQ (meter (2.0f).getPixelAt (97, 6).getAlpha(), 255);
    EXPECT_EQ (meter (-1.0f).getPixelAt (2, 6).getAlpha(), 0x24);
}

TEST_F (ControlDrawing, OffButtonsTakeThemedFieldColoursOnlyInThePedalAndItsPanels)
{
    VextromLookAndFeel lf;
    juce::Component pedal, elsewhere;
    SettingsPanel panel (false);
    juce::Component card;
    pedal.setLookAndFeel (&lf);
    elsewhere.setLookAndFeel (&lf);
    panel.setLookAndFeel (&lf);
    lf.inkOwner = &pedal;
    panel.addAndMakeVisible (card);

    juce::TextButton onPedal, inPanel, onOther;
    pedal.addAndMakeVisible (onPedal);
    card.addAndMakeVisible (inPanel);
    elsewhere.addAndMakeVisible (onOther);

    gLightMode = true;
    lf.applyThemeColours();

    const struct
    {
        juce::TextButton* button;
        juce::uint32 fill;
    } cases[] = {
        { &onPedal, 0xfffbfaf7u },
        { &inPanel, 0xfffbfaf7u },
        { &onOther, 0xff1c1d21u }
    };

    for (auto& c : cases)
    {
        c.button->setSize (60, 30);
        EXPECT_EQ (guitest::snapshot (*c.button).getPixelAt (30, 15).getARGB(), c.fill);
    }

    // The dialog-style button keeps light text on its dark fill in the light theme.
    onOther.setButtonText ("MMMM");
    const auto image = guitest::snapshot (onOther);
    int brightest = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());

    EXPECT_GT (brightest, 200);

    pedal.setLookAndFeel (nullptr);
    elsewhere.setLookAndFeel (nullptr);
    panel.setLookAndFeel (nullptr);
}

TEST_F (ControlDrawing, DisabledInkLabelDrawsAtHalfItsAlpha)
{
    VextromLookAndFeel lf;
    juce::Label label ({}, "DRIVE");
    label.setLookAndFeel (&lf);
    label.setSize (120, 40);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.getProperties().set ("ink", true);

    auto maxAlpha = [&label] {
        const auto image = guitest::snapshot (label);
        int most = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());

        return most;
    };

    EXPECT_EQ (maxAlpha(), 255);
    label.setEnabled (false);
    EXPECT_NEAR (maxAlpha(), 128, 1);
    label.setLookAndFeel (nullptr);
}

TEST_F (ControlDrawing, PopupMenuCornersAreSquareWhenTheDesktopCannotShowThemClear)
{
    // Without a compositor the menu's window is opaque: a rounded background would leave its
    // corners to whatever the window holds (white on most desktops).
    VextromLookAndFeel lf;
    const juce::Colour fill (0xff17181bu), outline (0xff303237u);

    for (bool transparent : { true, false })
    {
        SCOPED_TRACE (transparent ? "with a compositor" : "without one");
        lf.desktopShowsTransparency = [transparent] { return transparent; };
        const auto image = guitest::drawInto (120, 80, [&lf] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 80); });

        EXPECT_EQ (image.getPixelAt (60, 40), fill);
        for (auto corner : { juce::Point<int> (0, 0), { 119, 0 }, { 0, 79 }, { 119, 79 } })
        {
            if (transparent)
            {
                EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
            }
            else
            {
                EXPECT_EQ (image.getPixelAt (corner.x, corner.y), outline) << corner.toString();
            }
        }
        // Just inside the corner: the fill when square, (all but) clear when rounded.
        if (transparent)
        {
            EXPECT_LT (image.getPixelAt (1, 1).getAlpha(), 0x10);
        }
        else
        {
            EXPECT_EQ (image.getPixelAt (1, 1), fill);
        }
    }
}
