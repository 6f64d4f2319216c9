/*
 * Draws the enclosure's dark rounded outline and a countersunk cross-head screw in each corner,
 * all in view units. paintScrew stacks its layers in order: the countersink and its shaded and lit
 * rims, a dark recess, the gradient head, the two slots with glints, a centre dot and highlight,
 * and finally a shadowed crescent clipped to the head. paintOutlineAndScrews takes exactly four
 * draws from rng, one per screw in the order of centres, so the caller's generator moves on by
 * four.
 */
#include "gui/artwork/Screws.h"
#include "gui/lookandfeel/Palette.h"

#include "gui/artwork/PremultipliedPixels.h"

namespace artwork
{
namespace
{
// Each screw centre sits 21 view units in from both edges of its corner.
constexpr float kInset = 21.0f;
constexpr float kPi = juce::MathConstants<float>::pi;
const juce::Colour kWarm { kWarmWhite };

juce::Rectangle<float> circle (float x, float y, float radius)
{
    return { x - radius, y - radius, 2.0f * radius, 2.0f * radius };
}
} // namespace

void paintScrew (juce::Graphics& g, float x, float y, float slotAngle)
{
    // The countersink and its rims, lit from the upper left: 5.95 = 8.5 * 0.7 along the diagonal.
    namespace colour = palette::enclosure;
    juce::ColourGradient sink (juce::Colour (colour::screwSinkDark), x - 5.95f, y - 5.95f, juce::Colour (colour::screwSinkLight), x + 5.95f, y + 5.95f, false);
    sink.addColour (0.45, juce::Colour (colour::screwSinkMid));
    g.setGradientFill (sink);
    g.fillEllipse (circle (x, y, 8.5f));

    // Darkens the rim's upper left and fades to nothing at the centre.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 0xbf), x - 5.95f, y - 5.95f,
                                             juce::Colours::transparentBlack, x, y, false));
    g.drawEllipse (circle (x, y, 8.5f), 0.8f);

    g.setGradientFill (juce::ColourGradient (kWarm.withAlpha ((juce::uint8) 0), x, y,
                                             kWarm.withAlpha ((juce::uint8) 0x8c), x + 5.95f, y + 5.95f, false));
    g.drawEllipse (circle (x, y, 8.2f), 0.7f);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xd9));
    g.fillEllipse (circle (x, y, 6.5f));

    const auto head = circle (x, y, 5.6f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (colour::screwHeadLit), x - 2.8f, y - 4.48f,
                                             juce::Colour (colour::screwHeadShaded), x + 3.36f, y + 5.6f, true));
    g.fillEllipse (head);

    // Two slots at right angles make the cross.
    for (const float theta : { slotAngle, slotAngle + 0.5f * kPi })
    {
        // theta = 0 points straight up; the slot runs 3.08 units each way from the centre.
        const juce::Point<float> half (3.08f * std::sin (theta), -3.08f * std::cos (theta));
        const juce::Line<float> slot (juce::Point<float> (x, y) + half, juce::Point<float> (x, y) - half);
        g.setColour (juce::Colour (colour::screwSlotShadow));
        g.drawLine (slot, 1.0f);
        g.setColour (juce::Colour (colour::screwSlotGlint));
        // A thin glint 0.6 units below each slot line.
        g.drawLine ({ slot.getStart().translated (0.0f, 0.6f), slot.getEnd().translated (0.0f, 0.6f) }, 0.4f);
    }

    g.setColour (juce::Colour (colour::screwSlot));
    g.fillEllipse (circle (x, y, 1.0f));
    g.setColour (juce::Colour (colour::screwSlotLight));
    g.fillEllipse (x - 3.36f, y - 4.2f, 3.08f, 1.68f);

    // The head's upper left crescent in shadow: the head less itself moved down and right.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path headPath;
    headPath.addEllipse (head);
    g.reduceClipRegion (headPath);

    juce::Path crescent;
    crescent.addEllipse (head);
    crescent.addEllipse (head.translated (1.5f, 1.5f));
    // With even-odd filling the overlap of the two ellipses cancels, leaving only the part of the
    // head its shifted copy misses.
    crescent.setUsingNonZeroWinding (false);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    g.fillPath (crescent);
}

void paintOutlineAndScrews (juce::Graphics& g, float W, float H, juce::Random& rng)
{
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xa6));
    // jmax stops the size going negative when W or H is under 1.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, W - 1.0f), juce::jmax (0.0f, H - 1.0f), 24.0f, 1.0f);

    const juce::Point<float> centres[] { { kInset, kInset }, { W - kInset, kInset }, { kInset, H - kInset }, { W - kInset, H - kInset } };

    for (auto c : centres)
        paintScrew (g, c.x, c.y, kPi * rng.nextFloat());
}
} // namespace artwork
