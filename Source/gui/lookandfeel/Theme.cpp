/*
 * Two colour transforms for the light theme: litPaint moves a colour 80 % of the way to its
 * warm-lit version, and darkenedForLight scales its red, green and blue bytes by 0.8.
 */
#include "gui/lookandfeel/Theme.h"

// Starts false, so the dark theme holds until ThemeNotifier::setLightMode changes it.
bool gLightMode = false;

juce::Colour litPaint (juce::Colour c)
{
    // 240/255 and 224/255: the green and blue of the warm white 0xfff0e0.
    const auto lit = juce::Colour::fromFloatRGBA (c.getFloatRed(),
                                                  c.getFloatGreen() * 0.9411765f,
                                                  c.getFloatBlue() * 0.8784314f,
                                                  c.getFloatAlpha());
    return c.interpolatedWith (lit, 0.8f);
}

juce::Colour darkenedForLight (juce::Colour c)
{
    // Truncates, so 255 becomes 204 and 128 becomes 102 (102.4 cut down); alpha is passed through
    // untouched.
    auto scale = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.8f); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}
