/*
 * Tests the card helpers. centredCard places a card of a given size centred in a view, with halves
 * truncated toward zero. paintCard dims the whole panel with a veil, then draws the card's fill, a
 * 1-unit outline, rounded corners and a shadow below, all in the colours of the current theme.
 */
#include "gui/panels/PanelCard.h"

#include "gui/GuiTestSupport.h"

using gravelo::ui::centredCard;
using gravelo::ui::paintCard;

TEST (PanelCard, CentredWithHalvesTruncatedTowardZero)
{
    const struct
    {
        int w, h, cw, ch, x, y;
    } cases[] = {
        { 690, 596, 400, 360, 145, 118 },
        { 690, 596, 540, 520, 75, 38 },
        { 401, 361, 400, 360, 0, 0 },
        { 403, 363, 400, 360, 1, 1 },
        { 395, 355, 400, 360, -2, -2 }, // -2.5 truncates to -2, not -3
        { 0, 0, 540, 520, -270, -260 },
    };

    // For example (403 - 400) / 2 = 1, and (0 - 540) / 2 = -270: a card larger than the view gets
    // a negative origin.
    for (auto& c : cases)
        EXPECT_EQ (centredCard (c.w, c.h, c.cw, c.ch), juce::Rectangle<int> (c.x, c.y, c.cw, c.ch))
            << c.w << " x " << c.h;
}

class PanelCardPainting : public guitest::ThemeGuard
{};

TEST_F (PanelCardPainting, DimsTheGroundAndDrawsTheCardInTheTheme)
{
    const juce::Rectangle<int> panel (0, 0, 300, 240);
    const juce::Rectangle<int> card (50, 40, 200, 140);

    const struct
    {
        bool light;
        juce::uint32 veil, fill, outline;
        // Set to each theme's veil alpha, so the pixel under the card must be darker than the veil
        // alone.
        juce::uint8 shadowAtLeast;
    } themes[] = {
        { false, 0x9e000000u, 0xff17181bu, 0xff26282du, 0x9e },
        { true, 0x59000000u, 0xfff6f4efu, 0xffb3aea5u, 0x59 },
    };

    for (auto& t : themes)
    {
        gLightMode = t.light;
        // gLightMode is set before painting, so paintCard takes the colours of that theme.
        const auto image = guitest::drawInto (300, 240, [&] (juce::Graphics& g) { paintCard (g, panel, card); });

        EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), t.veil) << "far from the card: the veil alone";
        EXPECT_EQ (image.getPixelAt (150, 110).getARGB(), t.fill);
        EXPECT_EQ (image.getPixelAt (50, 110).getARGB(), t.outline) << "left edge, the 1-unit outline on x + 0.5";
        EXPECT_EQ (image.getPixelAt (249, 110).getARGB(), t.outline) << "right edge";
        EXPECT_EQ (image.getPixelAt (150, 179).getARGB(), t.outline) << "bottom edge";
        // y 184 is 4 below the card's bottom edge at 40 + 140 = 180.
        EXPECT_GT (image.getPixelAt (150, 184).getAlpha(), t.shadowAtLeast) << "the shadow falls below the card";
        EXPECT_LT (image.getPixelAt (50, 40).getAlpha(), 255) << "the corner is rounded off";
    }
}
