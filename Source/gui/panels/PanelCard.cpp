/*
 * Shares the overlay cards' geometry and painting: one function centres a card rectangle in a
 * panel, and the other dims the panel and draws the card's shadow, fill and outline.
 */
#include "gui/panels/PanelCard.h"

#include "gui/lookandfeel/Theme.h"

namespace gravelo::ui
{
namespace
{
constexpr float kCornerRadius = 14.0f;
constexpr int kShadowRadius = 24;
const juce::Point<int> kShadowOffset { 0, 8 };

// The light theme's paper needs far less shade to set the card apart.
juce::uint8 veilAlpha() { return gLightMode ? 0x59 : 0x9e; }
juce::uint8 shadowAlpha() { return gLightMode ? 0x59 : 0x99; }
} // namespace

juce::Rectangle<int> centredCard (int panelWidth, int panelHeight, int cardWidth, int cardHeight)
{
    // A 400 × 560 card in a 1000 × 700 panel lands at x 300, y 70.
    return { (panelWidth - cardWidth) / 2, (panelHeight - cardHeight) / 2, cardWidth, cardHeight };
}

void paintCard (juce::Graphics& g, juce::Rectangle<int> panel, juce::Rectangle<int> card)
{
    g.setColour (juce::Colours::black.withAlpha (veilAlpha()));
    g.fillRect (panel);

    juce::DropShadow (juce::Colours::black.withAlpha (shadowAlpha()), kShadowRadius, kShadowOffset)
        .drawForRectangle (g, card);

    g.setColour (Theme::windowFill());
    g.fillRoundedRectangle (card.toFloat(), kCornerRadius);

    g.setColour (Theme::line());
    // Drawing half a pixel in keeps the 1 px stroke inside the card's edge.
    g.drawRoundedRectangle (card.toFloat().reduced (0.5f), kCornerRadius, 1.0f);
}
} // namespace gravelo::ui
