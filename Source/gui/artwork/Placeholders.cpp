// Stand-ins until the artwork lands.
#include "gui/artwork/Backdrop.h"
#include "gui/artwork/FilmGrain.h"
#include "gui/artwork/JackSockets.h"
#include "gui/artwork/PedalArtwork.h"
#include "gui/artwork/TunerFace.h"

namespace artwork
{
juce::Image renderBackdrop (int w, int h, bool light)
{
    // Twice the requested size, filled opaque with one of two flat colours chosen by light.
    juce::Image i (juce::Image::ARGB, 2 * w, 2 * h, false);
    i.clear (i.getBounds(), light ? juce::Colour (0xffdedad2) : juce::Colour (0xff1a1b1e));
    return i;
}
// A fully transparent tile, kGrainTileSize pixels square.
juce::Image renderGrainTile() { return juce::Image (juce::Image::ARGB, kGrainTileSize, kGrainTileSize, true); }
// Draws nothing, so g is left untouched.
void paintJackSockets (juce::Graphics&, juce::Rectangle<int>) {}
void paintTunerFace (juce::Graphics& g, juce::Rectangle<int> area, const TunerFaceState& s)
{
    g.setColour (juce::Colours::white);
    // Shows the note and its octave while holding, otherwise a single dash, centred in area.
    g.drawText (s.holding ? s.note + juce::String (s.octave) : juce::String ("-"), area, juce::Justification::centred);
}
PedalArt renderPedalArt (juce::Rectangle<int> area, juce::Rectangle<int>, float scale)
{
    PedalArt art;
    const int w = juce::roundToInt ((float) area.getWidth() * scale), h = juce::roundToInt ((float) area.getHeight() * scale);
    // jmax keeps each image at least 1 x 1 pixel even when the scale rounds the size to 0.
    art.pedalImage = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    {
        juce::Graphics g (art.pedalImage);
        g.setColour (juce::Colour (0xff242529));
        // The corner radius is 24 view units, converted to pixels.
        g.fillRoundedRectangle (art.pedalImage.getBounds().toFloat(), 24.0f * scale);
    }
    art.inkTexture = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    art.logoImage = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    return art;
}
} // namespace artwork
