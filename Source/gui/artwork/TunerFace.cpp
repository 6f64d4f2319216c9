#include "gui/artwork/TunerFace.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/artwork/TunerFaceText.h"

#include <cmath>
#include <tuple>

namespace artwork
{
namespace
{
constexpr int kBlockHeight = 290;
constexpr int kSideMargin = 40;
constexpr int kMaxMeterWidth = 560;
constexpr int kArrowWidth = 40;
constexpr int kBars = 41;
constexpr int kCentreBar = 20;
constexpr float kInTuneCents = 3.0f; // within this the note shows green and the centre bar lights
constexpr float kCloseCents = 15.0f; // within this the bar is amber, beyond it red

const juce::Colour kSlotFill { palette::tuner::slotFill };
const juce::Colour kUnlitArrow { palette::tuner::unlitArrow };
const juce::Colour kUnlitCentreBar { palette::tuner::unlitCentreBar };
const juce::Colour kUnlitMajorBar { palette::tuner::unlitMajorBar };
const juce::Colour kUnlitMinorBar { palette::tuner::unlitMinorBar };

// Draws with the clip reduced to box first, and not at all when box is not being repainted.
// JUCE makes a path's edge table as tall as the clip region's bounding box, which spans every
// rectangle repainted at once (a meter at the top of the pedal, the read-out near the bottom):
// at scale 2 that was a fresh mapping of over 128 kB for each of the 41 bars, 30 times a second.
template <typename Draw>
void drawClippedTo (juce::Graphics& g, juce::Rectangle<float> box, Draw&& draw)
{
    const auto area = box.getSmallestIntegerContainer();
    if (! g.clipRegionIntersects (area))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    draw();
}

// A reading that is not a number is shown as no reading rather than as garbage.
bool isHolding (const TunerFaceState& s)
{
    return s.holding && std::isfinite (s.hz) && std::isfinite (s.cents);
}

bool isInTune (const TunerFaceState& s) { return isHolding (s) && std::abs (s.cents) < kInTuneCents; }

juce::Colour barColour (float cents)
{
    const float off = std::abs (cents);
    return off < kInTuneCents ? Colours_::good : (off < kCloseCents ? Colours_::comp : Colours_::grind);
}

void drawArrow (juce::Graphics& g, juce::Rectangle<float> box, bool pointsLeft, bool lit)
{
    const float cx = box.getX() + box.getWidth() / 2.0f;
    const float cy = box.getY() + 22.0f;
    const float back = pointsLeft ? 9.0f : -9.0f;

    juce::Path p;
    p.addTriangle (cx + back, cy - 11.0f, cx + back, cy + 11.0f, cx - back, cy);
    drawClippedTo (g, p.getBounds().expanded (1.0f), [&] {
        g.setColour (lit ? Colours_::comp : kUnlitArrow);
        g.fillPath (p);
    });
}

// The recessed slot the arrows and bars sit in: a faint lower-right highlight, the dark fill and
// an inner shadow along its upper-left edge.
void drawSlot (juce::Graphics& g, juce::Rectangle<float> slot)
{
    constexpr float corner = 10.0f;
    drawClippedTo (g, slot.expanded (2.0f), [&] {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
        g.fillRoundedRectangle (slot.translated (0.8f, 1.0f), corner);
        g.setColour (kSlotFill);
        g.fillRoundedRectangle (slot, corner);

        juce::Path outline;
        outline.addRoundedRectangle (slot, corner);
        g.reduceClipRegion (outline);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xb2));
        g.strokePath (outline, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                      juce::AffineTransform::translation (1.2f, 1.5f));
    });
}

// Where the read-out's parts sit in area; paintTunerFace and tunerFaceChanges share it.
struct FaceGeometry
{
    juce::Rectangle<int> block;
    int meterWidth, meterX, meterY, leftArrow, rightArrow;
    float barsX, cellW, barsCentreY;

    explicit FaceGeometry (juce::Rectangle<int> area)
        : block (area.getX() + kSideMargin, area.getY() + (area.getHeight() - kBlockHeight) / 2, area.getWidth() - 2 * kSideMargin, kBlockHeight),
          meterWidth (std::min (kMaxMeterWidth, block.getWidth())),
          meterX (block.getX() + (block.getWidth() - meterWidth) / 2),
          meterY (block.getY() + 198),
          leftArrow (std::min (kArrowWidth, block.getWidth())),
          rightArrow (std::min (kArrowWidth, meterWidth - leftArrow)),
          barsX ((float) (meterX + leftArrow)),
          cellW ((float) (meterWidth - leftArrow - rightArrow) / (float) kBars),
          barsCentreY ((float) (block.getY() + 220))
    {
    }

    juce::Rectangle<int> textLine() const { return { block.getX(), block.getY() + 250, block.getWidth(), 40 }; }
};

const juce::Font& readoutFont()
{
    static const auto font = Fonts::medium (15.0f);
    return font;
}

void drawBars (juce::Graphics& g, const TunerFaceState& s, float x0, float cellW, float cy)
{
    const int litBar = tunerLitBar (s);
    const bool inTune = isInTune (s);
    const juce::Colour lit = barColour (s.cents);

    for (int i = 0; i < kBars; ++i)
    {
        const bool major = i % 5 == 0;
        const float hb = i == kCentreBar ? 44.0f : (major ? 30.8f : 22.0f);
        const juce::Rectangle<float> bar (x0 + (float) i * cellW + 0.2f * cellW, cy - hb / 2.0f, 0.6f * cellW, hb);
        const float corner = 0.3f * cellW;
        const bool isLit = i == litBar || (i == kCentreBar && inTune);

        if (isLit)
        {
            const juce::Rectangle<float> glow { bar.getX() - 3.0f, bar.getY() - 3.0f, std::max (0.0f, bar.getWidth() + 6.0f),
                                                std::max (0.0f, hb + 6.0f) };
            drawClippedTo (g, glow.expanded (1.0f), [&] {
                g.setColour (lit.withAlpha ((juce::uint8) 0x40));
                g.fillRoundedRectangle (glow, 3.0f + corner);
            });
        }

        drawClippedTo (g, bar.expanded (1.0f), [&] {
            g.setColour (isLit ? lit : (i == kCentreBar ? kUnlitCentreBar : (major ? kUnlitMajorBar : kUnlitMinorBar)));
            g.fillRoundedRectangle (bar, corner);
        });
    }
}
} // namespace

juce::String tunerReadoutText (const TunerFaceState& s)
{
    if (! isHolding (s))
        return "Play a single open string";

    // Negative zero would otherwise print as "+-0.0".
    const float cents = s.cents == 0.0f ? 0.0f : s.cents;
    return juce::String (s.hz, 2) + " Hz   " + (cents >= 0.0f ? "+" : "") + juce::String (cents, 1) + " cents";
}

int tunerLitBar (const TunerFaceState& s)
{
    if (! isHolding (s))
        return -1;

    return juce::jlimit (0, kBars - 1, juce::roundToInt ((s.cents + 50.0f) / 100.0f * (float) (kBars - 1)));
}

void paintTunerFace (juce::Graphics& g, juce::Rectangle<int> area, const TunerFaceState& s)
{
    const bool holding = isHolding (s);
    const FaceGeometry face (area);
    const auto& block = face.block;
    const int bw = block.getWidth();

    const juce::Colour noteColour = ! holding ? Colours_::faint : (isInTune (s) ? Colours_::good : Colours_::text);

    // Note name, or an en dash while nothing is held.
    const juce::String note = holding ? s.note : juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93"));
    const auto noteFont = Fonts::bold (150.0f);
    const float tw = noteFont.getStringWidthFloat (note);
    const int noteW = (int) tw + 10;
    g.setFont (noteFont);
    g.setColour (noteColour);
    g.drawText (note, juce::Rectangle<int> { block.getX() + (bw - noteW) / 2, block.getY(), noteW, 190 }, juce::Justification::centred, true);

    if (holding)
    {
        g.setFont (Fonts::bold (34.0f));
        g.setColour (noteColour.withAlpha ((juce::uint8) 0xb2));
        const int octaveX = (int) ((float) (block.getX() + bw / 2) + 0.5f * tw + 4.0f);
        g.drawText (juce::String (s.octave), juce::Rectangle<int> { octaveX, block.getY() + 115, 60, 40 }, juce::Justification::centredLeft, true);
    }

    // Meter: slot, arrows at both ends, the bar scale between them.
    const int mw = face.meterWidth, barX = face.meterX, barY = face.meterY;
    drawSlot (g, { (float) (barX - 14), (float) (barY - 10), (float) std::max (0, mw + 28), 64.0f });

    drawArrow (g, { (float) barX, (float) barY, (float) face.leftArrow, 44.0f }, true, holding && s.cents <= -kInTuneCents);
    drawArrow (g, { (float) (barX + mw - face.rightArrow), (float) barY, (float) face.rightArrow, 44.0f }, false, holding && s.cents >= kInTuneCents);

    drawBars (g, s, face.barsX, face.cellW, face.barsCentreY);

    g.setFont (readoutFont());
    g.setColour (holding ? Colours_::text.withAlpha ((juce::uint8) 0xd9) : Colours_::dim);
    g.drawText (tunerReadoutText (s), face.textLine(), juce::Justification::centred, true);
}
juce::Rectangle<int> tunerFaceBounds (juce::Rectangle<int> area)
{
    // The slot reaches 14 units beyond the block at each side, its stroke and shade a little more.
    return FaceGeometry (area).block.expanded (18, 4);
}

juce::RectangleList<int> tunerFaceChanges (juce::Rectangle<int> area, const TunerFaceState& a, const TunerFaceState& b)
{
    // The smallest rectangles that cover what differs, so a repaint at 30 Hz copies and blends
    // few pixels: usually the text line's changed words, or two bars.
    const auto bounds = tunerFaceBounds (area);
    const FaceGeometry face (area);
    const int top = face.block.getY();
    const bool heldA = isHolding (a), heldB = isHolding (b);
    juce::RectangleList<int> changed;

    // Note and octave, rows 0 .. 190 of the block; their colour follows the in-tune test.
    if (heldA != heldB || (heldB && (a.note != b.note || a.octave != b.octave || isInTune (a) != isInTune (b))))
        changed.add (bounds.withBottom (top + 190));

    // The slot (rows 188 .. 252) with its highlight and inner shadow, the arrows and the bars.
    // When only the lit bar moves or changes colour, just its old and new cells with their glow.
    const auto frame = [] (const TunerFaceState& s) {
        const bool held = isHolding (s);
        return std::make_tuple (held, isInTune (s), held && s.cents <= -kInTuneCents, held && s.cents >= kInTuneCents);
    };
    const int litA = tunerLitBar (a), litB = tunerLitBar (b);
    const int colourA = heldA ? (int) barColour (a.cents).getARGB() : 0, colourB = heldB ? (int) barColour (b.cents).getARGB() : 0;
    if (frame (a) != frame (b))
    {
        changed.add (bounds.withTop (top + 184).withBottom (top + 256));
    }
    else if (litA != litB || colourA != colourB)
    {
        // A bar's glow reaches 3 units beyond its cell's 0.2 margin, and is 50 units tall at most.
        const auto cell = [&] (int i) {
            const float x = face.barsX + (float) i * face.cellW;
            return juce::Rectangle<float> (x - 4.0f, face.barsCentreY - 26.0f, face.cellW + 8.0f, 52.0f).getSmallestIntegerContainer();
        };
        for (int i : { litA, litB })
            if (i >= 0)
                changed.add (cell (i));
    }

    // The line of text: the span either text covers, centred on the line.
    const auto textA = tunerReadoutText (a), textB = tunerReadoutText (b);
    if (textA != textB || heldA != heldB)
    {
        const auto line = face.textLine();
        const float widest = std::max (readoutFont().getStringWidthFloat (textA), readoutFont().getStringWidthFloat (textB));
        const int half = (int) std::ceil (widest / 2.0f) + 4;
        changed.add (line.withSizeKeepingCentre (std::min (line.getWidth(), 2 * half), line.getHeight()).expanded (0, 2));
    }

    return changed;
}

} // namespace artwork
