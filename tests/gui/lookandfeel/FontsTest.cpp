#include "gui/GuiTestSupport.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

namespace
{
// From the font files' own tables (hmtx advances, hhea ascender 1070 / descender -375):
// "GRAVELO" is 4883 units wide in Jost Bold and 4621 in Jost Medium; JUCE scales by
// height / (1070 + 375).
constexpr float kBoldWidthAt100 = 4883.0f * 100.0f / 1445.0f;   // 337.92
constexpr float kMediumWidthAt100 = 4621.0f * 100.0f / 1445.0f; // 319.79

// Horizontal extent of the ink that drawing text in font leaves on an image.
int inkWidth (const juce::Font& font, const juce::String& text)
{
    const auto image = guitest::drawInto (600, 160, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawSingleLineText (text, 10, 120);
    });

    int left = image.getWidth(), right = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }

    return right - left + 1;
}
} // namespace

TEST (Fonts, AreTheEmbeddedJostFacesWithTheirOwnMetrics)
{
    const auto bold = Fonts::bold (100.0f);
    const auto medium = Fonts::medium (100.0f);

    EXPECT_EQ (bold.getTypefacePtr()->getName(), "Jost");
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (medium.getTypefacePtr()->getStyle(), "Medium");
    EXPECT_FLOAT_EQ (bold.getHeight(), 100.0f);

    EXPECT_NEAR (bold.getStringWidthFloat ("GRAVELO"), kBoldWidthAt100, 0.5f);
    EXPECT_NEAR (medium.getStringWidthFloat ("GRAVELO"), kMediumWidthAt100, 0.5f);
    EXPECT_NEAR (Fonts::bold (12.5f).getStringWidthFloat ("GRAVELO"), kBoldWidthAt100 * 0.125f, 0.1f);
}

TEST (Fonts, TextIsRenderedInJostNotTheSystemFallback)
{
    // The ink spans the advances less the outer side bearings, a few units at this size.
    const int jost = inkWidth (Fonts::bold (100.0f), "GRAVELO");
    EXPECT_LE (jost, (int) kBoldWidthAt100);
    EXPECT_GE (jost, (int) kBoldWidthAt100 - 15);

    const int fallback = inkWidth (juce::Font (100.0f, juce::Font::bold), "GRAVELO");
    EXPECT_GT (std::abs (fallback - jost), 10) << "the system font happens to match Jost's widths";
}

TEST (Fonts, FontsWithoutATypefaceResolveToJostWhileOurLookAndFeelIsTheDefault)
{
    // As while the audio panel is open: the stock device selector's fonts name no typeface.
    VextromLookAndFeel lf;
    auto& previous = juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&lf);
    juce::Typeface::clearTypefaceCache();

    const juce::Font plain (100.0f), bold (100.0f, juce::Font::bold);
    const float plainWidth = plain.getStringWidthFloat ("GRAVELO");
    const float boldWidth = bold.getStringWidthFloat ("GRAVELO");

    juce::LookAndFeel::setDefaultLookAndFeel (&previous);
    juce::Typeface::clearTypefaceCache();

    EXPECT_NEAR (plainWidth, kMediumWidthAt100, 0.5f);
    EXPECT_NEAR (boldWidth, kBoldWidthAt100, 0.5f);
}

TEST (Fonts, PopupMenuSectionHeadingIsJostBold)
{
    // JUCE's own heading boldens the menu font and lands in the system font; ours must match
    // text drawn in Jost Bold at the menu font's height, pixel for pixel.
    VextromLookAndFeel lf;
    const auto heading = guitest::drawInto (300, 40, [&] (juce::Graphics& g) {
        lf.drawPopupMenuSectionHeader (g, { 0, 0, 300, 40 }, "MY PRESETS");
    });
    const auto expected = guitest::drawInto (300, 40, [&] (juce::Graphics& g) {
        g.setColour (lf.findColour (juce::PopupMenu::headerTextColourId));
        g.setFont (Fonts::bold (lf.getPopupMenuFont().getHeight()));
        g.drawFittedText ("MY PRESETS", 12, 0, 284, 32, juce::Justification::bottomLeft, 1);
    });
    EXPECT_TRUE (guitest::samePixels (heading, expected));
}
