/*
 * Checks the theme helpers litPaint, darkenedForLight and the Theme accessors against fixed ARGB
 * values. The accessors are read with gLightMode set each way in turn, so each call must read the
 * flag at that moment rather than a value fixed earlier.
 */
#include "gui/GuiTestSupport.h"

using ThemeTest = guitest::ThemeGuard;

TEST_F (ThemeTest, LitPaintOfWhiteMovesGreenAndBlueTowardWarmWhite)
{
    // 255 -> 240 and 255 -> 224, 80 % of the way: 255 - 12 and 255 - 25 after JUCE's rounding.
    EXPECT_EQ (litPaint (juce::Colours::white).getARGB(), 0xfffff3e6u);
    // Black has nothing to tint; alpha is kept.
    EXPECT_EQ (litPaint (juce::Colour (0x80000000u)).getARGB(), 0x80000000u);
}

TEST_F (ThemeTest, DarkenedGrindIsEachChannelTimesPointEightTruncated)
{
    // For example, a channel of 255 times 0.8 is 204, which is 0xcc.
    EXPECT_EQ (darkenedForLight (Colours_::grind).getARGB(), 0xffcc483eu);
}

TEST_F (ThemeTest, AccessorsFollowTheSwitchAtEachCall)
{
    struct Case
    {
        juce::Colour (*get)();
        juce::uint32 dark, light;
    };
    const Case cases[] = {
        { Theme::text, 0xfff1efe9u, 0xff1a1917u },
        { Theme::dim, 0xff8a8d95u, 0xff4f4b45u },
        { Theme::line, 0xff26282du, 0xffb3aea5u },
        { Theme::comp, 0xffffb547u, 0xffd4820au },
        { Theme::windowFill, 0xff17181bu, 0xfff6f4efu },
        { Theme::fieldFill, 0xff1c1d21u, 0xfffbfaf7u },
        { Theme::fieldOutline, 0xff303237u, 0xff9e988eu },
    };

    for (auto& c : cases)
    {
        // The flag flips between two calls of the same accessor, so a value cached after the first
        // call would fail one of the two checks.
        gLightMode = false;
        EXPECT_EQ (c.get().getARGB(), c.dark);
        gLightMode = true;
        EXPECT_EQ (c.get().getARGB(), c.light);
    }
}
