// Ink: marks printed on the pedal. A plain fill until the artwork hands over its ink
// texture; then the fill is lit and the texture is laid over it, lined up with the pedal.
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include "gui/lookandfeel/Theme.h"

void VextromLookAndFeel::drawInkText (juce::Graphics& g, juce::Component& c, const juce::String& text,
                                      const juce::Font& font, juce::Rectangle<float> area,
                                      juce::Justification justification, juce::Colour colour,
                                      float minimumHorizontalScale)
{
    if (text.isEmpty())
        return;

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                          minimumHorizontalScale);
    juce::Path path;
    glyphs.createPath (path);
    drawInkPath (g, c, path, colour);
}

void VextromLookAndFeel::drawInkPath (juce::Graphics& g, juce::Component& c, const juce::Path& path,
                                      juce::Colour colour)
{
    g.setColour (inkImage != nullptr ? litPaint (colour) : colour);
    g.fillPath (path);

    if (inkImage == nullptr || ! inkImage->isValid() || inkOwner == nullptr
        || (&c != inkOwner && ! inkOwner->isParentOf (&c)))
        return;

    // The texture lies in the pedal view's coordinates; shift it into c's own.
    const auto origin = inkOwner->getLocalPoint (&c, juce::Point<float>());
    const int w = inkImage->getWidth(), h = inkImage->getHeight();
    const auto placement = (w > 0 && h > 0)
        ? juce::AffineTransform::scale (inkArea.getWidth() / (float) w, inkArea.getHeight() / (float) h)
              .translated (inkArea.getX() - origin.x, inkArea.getY() - origin.y)
        : juce::AffineTransform();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (path);
    g.setOpacity (colour.getFloatAlpha());
    g.drawImageTransformed (*inkImage, placement);
}
