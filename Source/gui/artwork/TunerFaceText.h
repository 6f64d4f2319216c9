#pragma once

#include "gui/artwork/TunerFace.h"

namespace artwork
{
// The line under the tuner's meter: frequency and cents while a note is held (for example
// "41.20 Hz   +1.5 cents", sharp and in-tune readings carry a plus sign), else the prompt.
juce::String tunerReadoutText (const TunerFaceState& state);

// Which of the 41 bars marks the held note's cents (20 is in tune), or -1 when nothing is held.
int tunerLitBar (const TunerFaceState& state);
} // namespace artwork
