#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// What the tuner read-out shows.
struct TunerFaceState
{
    bool holding = false; // a note is being shown
    juce::String note;    // "C" .. "B"
    int octave = 0;
    float hz = 0.0f;
    float cents = 0.0f;
};

// The tuner read-out on the pedal face, in area (the pedal body): note, octave, the slot with
// its arrows and 41 bars, and the line of text below.
void paintTunerFace (juce::Graphics& g, juce::Rectangle<int> area, const TunerFaceState& state);

// Where paintTunerFace can draw in area: the read-out block with the slot's overhang and glows.
juce::Rectangle<int> tunerFaceBounds (juce::Rectangle<int> area);
} // namespace artwork
