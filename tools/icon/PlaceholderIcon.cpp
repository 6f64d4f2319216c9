#include "PlaceholderIcon.h"

#include "gui/Theme.h"

juce::Image drawPlaceholderIcon (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    // Proportions of a stomp box, taller than wide, with a margin so desktop shadows fit.
    const auto s = (float) size;
    const auto body = juce::Rectangle<float> (s * 0.18f, s * 0.06f, s * 0.64f, s * 0.88f);
    const auto corner = s * 0.08f;

    // Dark-theme colours: gLightMode is false in this program.
    g.setGradientFill (juce::ColourGradient::vertical (Theme::fieldOutline(), body.getY(), Theme::windowFill(), body.getBottom()));
    g.fillRoundedRectangle (body, corner);
    g.setColour (Colours_::dim);
    g.drawRoundedRectangle (body.reduced (s * 0.01f), corner, juce::jmax (1.0f, s * 0.015f));

    // The grind knob: red body, light pointer at two o'clock.
    const auto knob = juce::Rectangle<float> (s * 0.20f, s * 0.20f).withCentre ({ body.getCentreX(), s * 0.32f });
    g.setColour (Colours_::grind);
    g.fillEllipse (knob);
    const auto angle = juce::MathConstants<float>::pi * 0.3f;
    const auto centre = knob.getCentre();
    const auto tip = centre.getPointOnCircumference (knob.getWidth() * 0.42f, angle);
    g.setColour (Colours_::text);
    g.drawLine ({ centre.getPointOnCircumference (knob.getWidth() * 0.12f, angle), tip }, juce::jmax (1.0f, s * 0.025f));

    // The lamp above the footswitch.
    g.setColour (Colours_::good);
    g.fillEllipse (juce::Rectangle<float> (s * 0.05f, s * 0.05f).withCentre ({ body.getCentreX(), s * 0.56f }));

    // The footswitch: a metal cap.
    const auto cap = juce::Rectangle<float> (s * 0.17f, s * 0.17f).withCentre ({ body.getCentreX(), s * 0.76f });
    g.setGradientFill (juce::ColourGradient (Colours_::io, cap.getTopLeft(), Colours_::faint, cap.getBottomRight(), false));
    g.fillEllipse (cap);
    g.setColour (Colours_::line);
    g.drawEllipse (cap, juce::jmax (1.0f, s * 0.012f));

    return image;
}
