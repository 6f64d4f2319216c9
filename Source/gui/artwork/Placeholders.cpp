// Stand-ins until the artwork lands.
#include "gui/artwork/JackSockets.h"
#include "gui/artwork/PedalArtwork.h"

namespace artwork
{
void paintJackSockets (juce::Graphics&, juce::Rectangle<int>) {}
PedalArt renderPedalArt (juce::Rectangle<int> area, juce::Rectangle<int>, float scale)
{
    PedalArt art;
    const int w = juce::roundToInt ((float) area.getWidth() * scale), h = juce::roundToInt ((float) area.getHeight() * scale);
    art.pedalImage = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    {
        juce::Graphics g (art.pedalImage);
        g.setColour (juce::Colour (0xff242529));
        g.fillRoundedRectangle (art.pedalImage.getBounds().toFloat(), 24.0f * scale);
    }
    art.inkTexture = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    art.logoImage = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    return art;
}
} // namespace artwork
