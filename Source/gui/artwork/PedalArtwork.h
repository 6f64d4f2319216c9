#pragma once

#include <juce_graphics/juce_graphics.h>

// The pedal's enclosure, drawn procedurally: paint and wear, the maker's mark, lighting,
// bevel, outline and screws, the ink texture that printed text is shaded through, and the
// bloom around the bright parts. A pure function of its sizes and scale: the same input
// gives the same pixels, and nothing depends on the theme.
namespace artwork
{
struct PedalArt
{
    juce::Image pedalImage;            // the enclosure, covering pedalImageArea
    juce::Image inkTexture;            // shading and wear laid over printed ink, same size
    juce::Image logoImage;             // the maker's mark on a transparent ground, same size
    juce::Image surroundImage;         // the bloom, one pixel per view unit
    juce::Rectangle<int> surroundArea; // where surroundImage lies in the view
};

// pedalImageArea and viewBounds are in view units; scale is image pixels per view unit. The
// paint and the ink are drawn in `bands` bands of rows, shared out among the processor's
// cores, which gives the same pixels as one (two bands measured quickest on two cores: each
// band repeats every draw's set-up).
PedalArt renderPedalArt (juce::Rectangle<int> pedalImageArea, juce::Rectangle<int> viewBounds, float scale, int bands = 2);
} // namespace artwork
