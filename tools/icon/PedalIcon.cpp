#include "PedalIcon.h"

#include "gui/artwork/EnclosurePaint.h"
#include "gui/artwork/MakersMark.h"
#include "gui/artwork/PedalArtwork.h"

namespace
{
// The box in view units: small enough that the mark reads at 48 px, large enough that the
// corner screws (21 units in) keep clear of it.
constexpr int kBodyWidth = 96, kBodyHeight = 112;
// Share of the icon's height the body takes; the rest is margin for its shadow.
constexpr float kBodyShare = 0.86f;
// The artwork is drawn at least at one pixel per unit, as the pedal itself is, then reduced:
// below that its specks and scratches would fall between pixels.
constexpr float kMinArtScale = 1.0f;
// The mark is drawn larger than on the pedal, so it fills the small body.
constexpr float kMarkMagnification = 1.4f;
// The body's shadow, in view units.
constexpr float kShadowRadius = 5.0f, kShadowOffset = 3.0f;

// Averages each factor x factor block of a premultiplied image (averaging premultiplied
// pixels is exact); the source is a whole number of blocks on each side.
juce::Image reduceByBlocks (const juce::Image& source, int factor)
{
    if (factor == 1)
        return source;

    const int w = source.getWidth() / factor, h = source.getHeight() / factor;
    juce::Image out (juce::Image::ARGB, w, h, true);
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);
    const int n = factor * factor;

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int sum[4] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                {
                    const auto* p = reinterpret_cast<const juce::PixelARGB*> (in.getPixelPointer (x * factor + dx, y * factor + dy));
                    sum[0] += p->getAlpha();
                    sum[1] += p->getRed();
                    sum[2] += p->getGreen();
                    sum[3] += p->getBlue();
                }
            auto* q = reinterpret_cast<juce::PixelARGB*> (dst.getPixelPointer (x, y));
            q->setARGB ((juce::uint8) ((sum[0] + n / 2) / n), (juce::uint8) ((sum[1] + n / 2) / n),
                        (juce::uint8) ((sum[2] + n / 2) / n), (juce::uint8) ((sum[3] + n / 2) / n));
        }
    return out;
}

// The body and its shadow on a transparent square of `canvas` pixels, at s pixels per unit;
// `centre` receives the body's centre.
juce::Image drawBody (int canvas, float s, juce::Point<float>& centre)
{
    const juce::Rectangle<int> bodyArea (kBodyWidth, kBodyHeight);
    const auto body = artwork::renderPedalArt (bodyArea, bodyArea, s).pedalImage;

    // Centred across, nudged up so the shadow below and to the right has room.
    const auto at = juce::Rectangle<int> (body.getWidth(), body.getHeight())
                        .withCentre ({ canvas / 2, canvas / 2 - juce::roundToInt (0.5f * kShadowOffset * s) });
    centre = at.toFloat().getCentre();

    juce::Image image (juce::Image::ARGB, canvas, canvas, true);
    juce::Graphics g (image);
    auto outline = artwork::bodyOutline ((float) kBodyWidth, (float) kBodyHeight);
    outline.applyTransform (juce::AffineTransform::scale (s).translated (at.getPosition().toFloat()));
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x8c), juce::roundToInt (kShadowRadius * s),
                      { juce::roundToInt (0.6f * kShadowOffset * s), juce::roundToInt (kShadowOffset * s) })
        .drawForPath (g, outline);
    g.setOpacity (1.0f); // the shadow left its colour set, whose alpha images are drawn with
    g.drawImageAt (body, at.getX(), at.getY());
    return image;
}

// The maker's mark, ms pixels per unit, centred on `centre`. Its layer spans the whole pedal
// it was made for, but only the mark's corner of it is painted.
void stampMark (juce::Image& icon, float ms, juce::Point<float> centre)
{
    using namespace artwork;
    const float right = kMarkLeft + kMarkWidth + 4.0f, bottom = kMarkTop + kMarkHeight + 4.0f;
    const auto mark = renderMakersMark ((int) std::ceil (right * ms), (int) std::ceil (bottom * ms), ms);
    const juce::Point<float> markCentre (kMarkLeft + 0.5f * kMarkWidth, kMarkTop + 0.5f * kMarkHeight);
    const auto offset = (centre - markCentre * ms).roundToInt();
    juce::Graphics (icon).drawImageAt (mark, offset.x, offset.y);
}
} // namespace

juce::Image drawPedalIcon (int size)
{
    // The body is drawn with a whole oversampling factor that brings it to at least
    // kMinArtScale, then reduced to the final size.
    const float finalScale = kBodyShare * (float) size / (float) kBodyHeight;
    const int factor = juce::jmax (1, (int) std::ceil (kMinArtScale / finalScale));

    juce::Point<float> centre;
    auto icon = reduceByBlocks (drawBody (size * factor, finalScale * (float) factor, centre), factor);

    // The mark goes on at the final size: its rim is at least a pixel wide there, where drawn
    // large and reduced it would fade to a grey smear at 48 px.
    stampMark (icon, finalScale * kMarkMagnification, centre / (float) factor);
    return icon;
}
