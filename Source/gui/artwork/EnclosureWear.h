#pragma once

#include "gui/artwork/ShapeFill.h"

#include <juce_graphics/juce_graphics.h>

// The enclosure's wear, drawn in view units onto the paint (pedalImage, clipped to the body)
// and, where the damage also breaks printed ink, onto the ink texture. Each step takes its
// draws from the main generator in the order the look depends on, so call them in order.
namespace artwork
{
struct EnclosureSurfaces
{
    juce::Graphics& paint;
    juce::Graphics& ink;
    ShapeFill& paintFill; // the same images for the many plain fills, with the same clips
    ShapeFill& inkFill;
    float W, H;
};

void paintSpecks (EnclosureSurfaces&, juce::Random&);
void paintChips (EnclosureSurfaces&, juce::Random&);
void paintSheenBlotches (EnclosureSurfaces&, juce::Random&);
void paintScratches (EnclosureSurfaces&, juce::Random&);
void paintRubMarks (EnclosureSurfaces&, juce::Random&);
void paintEdgeWear (EnclosureSurfaces&, juce::Random&);
void paintEdgeChips (EnclosureSurfaces&, juce::Random&);

// A place along the rim as t in 0..4 (side int(t), f = t - int(t) along it), favouring the
// corners: the middle of a side is kept one time in four, a corner always.
float pickRimPlace (juce::Random&);

// A point depth units inside the rim: side 0 top, 1 right, 2 bottom, 3 left, each walked
// clockwise, f of the way along.
juce::Point<float> rimPoint (int side, float f, float depth, float W, float H);
} // namespace artwork
