#pragma once

#include "dsp/TunerReadout.h"

#include <juce_core/juce_core.h>

#include <ostream>

class VextromBassProcessor;

namespace gravelo::render
{
// Does with the tuner what the pedal's display timer does, every 33 ms of input time:
// analyse, step the read-out, and print one CSV line.
class PitchTrack
{
public:
    static constexpr double kTickSeconds = 0.033;

    // referenceHz: the pitch of A4 the notes are read against.
    PitchTrack (VextromBassProcessor& processor, double sampleRate, std::ostream& out, float referenceHz = vxb::kDefaultReferenceHz);

    // Samples from pos until the next tick is due (at least 1).
    juce::int64 samplesToNextTick (juce::int64 pos) const noexcept;

    // Runs every tick due at or before the input position pos.
    void advanceTo (juce::int64 pos);

private:
    juce::int64 tickPosition (juce::int64 tick) const noexcept;

    VextromBassProcessor& proc;
    double fs;
    std::ostream& out;
    juce::int64 nextTick = 1;
    vxb::TunerReadout readout;
};
} // namespace gravelo::render
