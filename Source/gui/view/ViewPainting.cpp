// What the pedal paints around and over its children. The heavy pixel work (backdrop, grain,
// enclosure) lives in artwork/ as pure functions; here the cached results are put in place.
#include "gui/view/VextromBassView.h"

#include "gui/lookandfeel/Theme.h"
#include "gui/artwork/Backdrop.h"
#include "gui/artwork/FilmGrain.h"
#include "gui/artwork/JackSockets.h"
#include "gui/artwork/TunerFace.h"

namespace
{
constexpr float kDiagonal = 0.7071068f;

void drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    if (image.isNull() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) area.getWidth() / (float) image.getWidth(), (float) area.getHeight() / (float) image.getHeight()).translated ((float) area.getX(), (float) area.getY()));
}

// Draws a cached layer of the whole view 1:1 at the screen's pixel density, painting it afresh
// first when it is missing, stale or made for another density.
template <typename PaintLayer>
void drawLayer (juce::Graphics& g, juce::Rectangle<int> view, juce::Image& layer, juce::Image::PixelFormat format,
                bool stale, PaintLayer&& paintLayer)
{
    const float density = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int iw = juce::roundToInt ((float) view.getWidth() * density), ih = juce::roundToInt ((float) view.getHeight() * density);
    if (iw <= 0 || ih <= 0)
        return;

    if (stale || layer.getWidth() != iw || layer.getHeight() != ih)
    {
        layer = juce::Image (format, iw, ih, true);
        juce::Graphics lg (layer);
        lg.addTransform (juce::AffineTransform::scale ((float) iw / (float) view.getWidth(), (float) ih / (float) view.getHeight()));
        paintLayer (lg);
    }

    // Only the part under the repaint region. JUCE draws an image through an edge table of its
    // whole area cut to the region, so the layer's part under the region's bounds is drawn: for a
    // meter's few pixels, a strip rather than the whole view. Regions whose rectangles lie far
    // apart (a meter at the top, the tuner's words near the bottom) have wide bounds: those take
    // a pattern fill instead, which keeps the region a list of rectangles and visits only their
    // pixels, though each more slowly.
    const float sx = (float) iw / (float) view.getWidth(), sy = (float) ih / (float) view.getHeight();
    const auto clip = g.getClipBounds().getIntersection (view).toFloat();
    const auto part = juce::Rectangle<float> (clip.getX() * sx, clip.getY() * sy, clip.getWidth() * sx, clip.getHeight() * sy)
                          .getSmallestIntegerContainer()
                          .getIntersection (layer.getBounds());
    if (part.isEmpty())
        return;

    constexpr juce::int64 kMostPixelsDrawnPlainly = 128 * 1024;
    if ((juce::int64) part.getWidth() * part.getHeight() <= kMostPixelsDrawnPlainly)
    {
        g.drawImageTransformed (layer.getClippedImage (part),
                                juce::AffineTransform::translation ((float) part.getX(), (float) part.getY()).scaled (1.0f / sx, 1.0f / sy));
        return;
    }

    juce::Graphics::ScopedSaveState state (g);
    g.setFillType (juce::FillType (layer, juce::AffineTransform::scale (1.0f / sx, 1.0f / sy)));
    g.fillRect (view);
}

juce::Path pedalOutline (juce::Rectangle<int> pedalImageArea)
{
    juce::Path p;
    p.addRoundedRectangle (pedalImageArea.toFloat(), VextromBassView::kPedalCorner);
    return p;
}
} // namespace

void VextromBassView::paint (juce::Graphics& g)
{
    // Everything below the tuner read-out changes only with the size, the theme, the artwork
    // and the tuner's visibility: it is drawn once and then copied (opaque, so not blended),
    // which keeps the meters' and the tuner's repaints cheap.
    const bool tunerShown = tunerButton.getToggleState();
    drawLayer (g, getLocalBounds(), underlayImage, juce::Image::RGB, underlayWithTuner != tunerShown, [&] (juce::Graphics& lg) {
        paintUnderlay (lg, tunerShown);
        underlayWithTuner = tunerShown;
    });

    if (tunerShown)
        paintTuner (g, pedalArea);
}

void VextromBassView::paintUnderlay (juce::Graphics& g, bool tunerShown)
{
    g.fillAll (juce::Colours::black);

    const int W = getWidth(), H = getHeight();
    if (backdropImage.getWidth() != 2 * W || backdropImage.getHeight() != 2 * H)
        backdropImage = artwork::renderBackdrop (W, H, gLightMode);
    drawStretched (g, backdropImage, getLocalBounds());

    g.setColour (Theme::line());
    for (int x : dividerX)
        g.fillRect (x, dragArea.getY() + 30, 1, dragArea.getHeight() - 60);

    if (pedalShadow.image.isNull())
        pedalShadow = artwork::renderDropShadow (pedalOutline (pedalImageArea),
                                                 juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x99), 26, { 7, 9 }),
                                                 getLocalBounds());
    g.drawImageAt (pedalShadow.image, pedalShadow.origin.x, pedalShadow.origin.y);

    paintJacks (g);
    g.setOpacity (1.0f);

    drawStretched (g, pedalImage, pedalImageArea);
    if (! tunerShown)
        drawStretched (g, logoImage, pedalImageArea);
    drawStretched (g, surroundImage, surroundArea);

    if (! tunerShown)
        drawRowSeparator (g);
}

void VextromBassView::paintJacks (juce::Graphics& g)
{
    artwork::paintJackSockets (g, pedalImageArea);
}

artwork::TunerFaceState VextromBassView::tunerFaceState() const
{
    return { tuner.isHolding(), tuner.noteName(), tuner.octave(), tuner.hz(), tuner.cents() };
}

void VextromBassView::paintTuner (juce::Graphics& g, juce::Rectangle<int> area)
{
    artwork::paintTunerFace (g, area, tunerFaceState());
}

void VextromBassView::drawRowSeparator (juce::Graphics& g)
{
    const int y = (driveKnob.slider.getBottom() + bassKnob.label.getY()) / 2;
    const auto x0 = (float) pedalImageArea.getX() + 60.0f, x1 = (float) pedalImageArea.getRight() - 60.0f;

    juce::ColourGradient fade (juce::Colours::transparentWhite, x0, 0.0f, juce::Colours::transparentWhite, x1, 0.0f, false);
    fade.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.setGradientFill (fade);
    g.fillRect (juce::Rectangle<float> (x0, (float) y, (float) pedalImageArea.getWidth() - 120.0f, 1.0f));
}

void VextromBassView::paintOverChildren (juce::Graphics& g)
{
    // The shade and the grain depend on the size only: composed once, then laid over the
    // children in one pass. A settings, audio or file card covers the pedal: the pedal's shade
    // must not darken the card, nor JUCE's file chooser where it opens inside the pedal.
    bool chooserOpen = false;
    for (auto* child : getChildren())
        chooserOpen = chooserOpen || (child->isVisible() && dynamic_cast<juce::FileChooserDialogBox*> (child) != nullptr);
    const bool shaded = settingsPanel == nullptr && audioPanel == nullptr && fileCard == nullptr && ! chooserOpen;
    {
        // A tooltip or a note floats above the pedal: neither shaded nor grained.
        juce::Graphics::ScopedSaveState state (g);
        if (tooltipWindow.isVisible())
            g.excludeClipRegion (tooltipWindow.getBounds());
        if (pedalNote.isVisible())
            g.excludeClipRegion (pedalNote.getBounds());

        drawLayer (g, getLocalBounds(), overlayImage, juce::Image::ARGB, overlayShaded != shaded, [&] (juce::Graphics& lg) {
            paintOverlay (lg, shaded);
            overlayShaded = shaded;
        });
    }

    drawFocusRing (g);
}

void VextromBassView::paintOverlay (juce::Graphics& g, bool shaded)
{
    const int H = getHeight();

    // A diagonal shade darkens the pedal's lower right, knobs included.
    if (shaded)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (pedalOutline (pedalImageArea));

        const juce::Rectangle<float> r ((float) pedalImageArea.getX(), (float) juce::jmin (pedalImageArea.getY(), H),
                                        (float) pedalImageArea.getWidth(), (float) juce::jmax (0, H - pedalImageArea.getY()));
        const auto c = r.getCentre();
        float lo = 0.0f, hi = 0.0f;
        bool first = true;
        for (auto corner : { r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight() })
        {
            const float d = kDiagonal * (corner.x - c.x) + kDiagonal * (corner.y - c.y);
            lo = first ? d : juce::jmin (lo, d);
            hi = first ? d : juce::jmax (hi, d);
            first = false;
        }

        const juce::Point<float> axis (kDiagonal, kDiagonal);
        juce::ColourGradient shade (juce::Colours::transparentBlack, c + axis * (lo + 0.28f * (hi - lo)),
                                    juce::Colours::black.withAlpha ((juce::uint8) 0x66), c + axis * hi, false);
        shade.addColour (0.55, juce::Colours::black.withAlpha ((juce::uint8) 0x29));
        g.setGradientFill (shade);
        g.fillRect (r);
    }

    // Fine film grain over everything, each tile covering 128 x 128 view units.
    if (grainTile.isNull())
        grainTile = artwork::renderGrainTile();
    g.setFillType (juce::FillType (grainTile, juce::AffineTransform::scale (0.5f)));
    g.fillRect (getLocalBounds());
}
