#pragma once

#include "dsp/NoteName.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace vxb
{
// What the tuner shows, updated once per display tick (about 33 ms) from the pitch detector's
// estimate: a median of the last five steady detections, gentle smoothing while the same note
// repeats, and a hold of 30 ticks (about a second) after the last steady detection.
// A detection counts once the estimate has settled: the last three lie within 6 cents of each
// other. A plucked string starts sharp and glides down to its note (a hard pluck on a low B
// reads as a C for a moment), so until then the read-out keeps what it showed, or shows nothing.
class TunerReadout
{
public:
    static constexpr int kHoldTicks = 30;
    static constexpr int kHistorySize = 5;
    static constexpr int kSteadyDetections = 3;
    static constexpr float kSteadyCents = 6.0f;

    // One display tick; nothing (or a value that is not a positive finite frequency) counts as no detection.
    void step (std::optional<float> detectedHz);

    // The tuner was hidden: back to idle. The last values stay but are no longer held.
    void reset() noexcept;

    // The pitch of A4 the notes are read against, kMinReferenceHz .. kMaxReferenceHz (clamped),
    // from the next detection on.
    void setReferenceHz (float hz) noexcept;
    float referenceHz() const noexcept { return reference; }

    bool isHolding() const noexcept { return tunerHoldTicks > 0; }
    int holdTicks() const noexcept { return tunerHoldTicks; }
    float hz() const noexcept { return tunerHz; }
    const juce::String& noteName() const noexcept { return tunerNote; }
    int octave() const noexcept { return tunerOctave; }
    float cents() const noexcept { return tunerCents; }

private:
    float medianOfHistory() const;
    bool isSteady (float detectedHz) noexcept;
    void countDownHold() noexcept;

    float tunerHz = 0.0f;
    float tunerCents = 0.0f;
    juce::String tunerNote;
    int tunerOctave = 0;
    int tunerHoldTicks = 0;
    float reference = kDefaultReferenceHz;
    std::array<float, kHistorySize> pitchHistory {};
    int pitchHistoryCount = 0;
    std::array<float, kSteadyDetections> recent {}; // the latest detections, steady or not
    int recentCount = 0;                            // in a row, since the last tick without one
};
} // namespace vxb
