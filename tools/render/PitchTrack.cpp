/*
 * Reproduces the display timer in input time. The render loop uses samplesToNextTick to end blocks
 * on tick boundaries, then advanceTo runs each tick reached. Each tick analyses the processor's
 * pitch detector, steps the read-out, and prints one CSV row under the header the constructor
 * writes.
 */
#include "render/PitchTrack.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace gravelo::render
{
PitchTrack::PitchTrack (VextromBassProcessor& processor, double sampleRate, std::ostream& output, float referenceHz)
    : proc (processor), fs (sampleRate), out (output)
{
    readout.setReferenceHz (referenceHz);
    out << "time_s,hz,note,octave,cents,holding\n";
}

juce::int64 PitchTrack::tickPosition (juce::int64 tick) const noexcept
{
    // At 48000 Hz, tick 1 falls on sample 1584 (0.033 × 48000).
    return (juce::int64) std::llround ((double) tick * kTickSeconds * fs);
}

juce::int64 PitchTrack::samplesToNextTick (juce::int64 pos) const noexcept
{
    // The result is at least 1, so the caller's loop always moves forward.
    return std::max<juce::int64> (1, tickPosition (nextTick) - pos);
}

void PitchTrack::advanceTo (juce::int64 pos)
{
    // nextTick starts at 1, so the first row is at 0.033 s rather than at 0.
    for (; tickPosition (nextTick) <= pos; ++nextTick)
    {
        readout.step (proc.pitchDetector.analyse());
        out << juce::String ((double) nextTick * kTickSeconds, 3) << ','
            << juce::String (readout.hz(), 2) << ','
            << readout.noteName() << ','
            << readout.octave() << ','
            << juce::String (readout.cents(), 1) << ','
            << (readout.isHolding() ? 1 : 0) << '\n';
    }
}
} // namespace gravelo::render
