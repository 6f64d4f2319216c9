/*
 * Turns the gate's reduction in dB into one of GateLamp::kLevels brightness steps and draws a lamp
 * with a soft glow and the word "GATE", centred together in the component. setReduction stores the
 * step, hides the lamp at step zero and repaints only when the step changes; paint draws from that
 * stored step alone.
 */
#include "gui/widgets/GateLamp.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"

#include <cmath>

namespace
{
constexpr float kLampSize = 6.0f, kGlow = 3.0f, kTextGap = 4.0f, kFontHeight = 10.5f;
constexpr float kGlowAlpha = 0.6f;
} // namespace

GateLamp::GateLamp()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

GateLamp::~GateLamp() = default;

void GateLamp::setReduction (float db)
{
    // Clamped to 0..1 of kFullDb, then rounded to sixteenths: 15 dB gives 0.5 * 16 = 8, so 0.5; 2
    // dB gives 1.07, rounded to 1, so 0.0625; under about 0.94 dB it rounds to 0 and the lamp
    // hides.
    const float level = std::round (juce::jlimit (0.0f, 1.0f, db / kFullDb) * (float) kLevels) / (float) kLevels;
    // A non-finite level is ignored, and so is an unchanged step, which spares a repaint on each
    // display tick.
    if (! std::isfinite (level) || level == lit)
        return;
    lit = level;
    setVisible (lit > 0.0f);
    repaint();
}

void GateLamp::paint (juce::Graphics& g)
{
    if (lit <= 0.0f)
        return;

    // The lamp and its word, centred as one.
    const auto font = Fonts::bold (kFontHeight);
    const juce::String word ("GATE");
    const float width = kLampSize + kTextGap + font.getStringWidthFloat (word);
    const auto area = getLocalBounds().toFloat();
    const float left = area.getCentreX() - width * 0.5f;
    const auto lamp = juce::Rectangle<float> (kLampSize, kLampSize).withCentre ({ left + kLampSize * 0.5f, area.getCentreY() });
    const auto colour = Theme::pick (palette::signs::gateLamp);

    // A radial fade from the lamp's centre out to kLampSize / 2 + kGlow = 6 px, its alpha scaled
    // by the step, so the halo grows fainter as the reduction falls.
    g.setGradientFill (juce::ColourGradient (colour.withMultipliedAlpha (kGlowAlpha * lit), lamp.getCentre(), colour.withAlpha (0.0f),
                                             lamp.getCentre().translated (kLampSize * 0.5f + kGlow, 0.0f), true));
    g.fillEllipse (lamp.expanded (kGlow));
    g.setColour (colour.withMultipliedAlpha (lit));
    g.fillEllipse (lamp);
    g.setFont (font);
    g.drawText (word, juce::Rectangle<float> (lamp.getRight() + kTextGap, area.getY(), width, area.getHeight()),
                juce::Justification::centredLeft, false);
}
