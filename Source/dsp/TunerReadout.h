#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace vxb
{
// What the tuner shows, updated once per display tick (about 33 ms) from the pitch detector's
// estimate: a median of the last five detections, gentle smoothing while the same note repeats,
// and a hold of 30 ticks (about a second) after the last detection.
class TunerReadout
{
public:
    static constexpr int kHoldTicks = 30;
    static constexpr int kHistorySize = 5;

    // One display tick; nothing (or a value that is not a positive finite frequency) counts as no detection.
    void step (std::optional<float> detectedHz);

    // The tuner was hidden: back to idle. The last values stay but are no longer held.
    void reset() noexcept;

    bool isHolding() const noexcept { return tunerHoldTicks > 0; }
    int holdTicks() const noexcept { return tunerHoldTicks; }
    float hz() const noexcept { return tunerHz; }
    const juce::String& noteName() const noexcept { return tunerNote; }
    int octave() const noexcept { return tunerOctave; }
    float cents() const noexcept { return tunerCents; }

private:
    float medianOfHistory() const;

    float tunerHz = 0.0f;
    float tunerCents = 0.0f;
    juce::String tunerNote;
    int tunerOctave = 0;
    int tunerHoldTicks = 0;
    std::array<float, kHistorySize> pitchHistory {};
    int pitchHistoryCount = 0;
};
} // namespace vxb
