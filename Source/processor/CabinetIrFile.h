#pragma once

#include "processor/CabinetIr.h"

#include <juce_core/juce_core.h>

// Reads a cabinet impulse response from a WAV, AIFF or FLAC file. Whatever cannot serve as one
// is refused with the reason in words: a file that is no audio, holds no samples or only
// silence, runs longer than kMaxSeconds, has more than two channels, or holds samples that are
// no numbers.
namespace gravelo::cabinet
{
juce::Result readImpulseFile (const juce::File& file, ImpulseResponse& result);
} // namespace gravelo::cabinet
