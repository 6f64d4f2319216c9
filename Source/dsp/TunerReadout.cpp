#include "dsp/TunerReadout.h"

#include "dsp/NoteName.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vxb
{
namespace
{
constexpr float kNewWeight = 0.4f; // share of a repeated note's new median in the shown frequency
} // namespace

void TunerReadout::countDownHold() noexcept
{
    if (tunerHoldTicks > 0 && --tunerHoldTicks == 0)
        pitchHistoryCount = 0; // the median starts afresh
}

bool TunerReadout::isSteady (float detectedHz) noexcept
{
    recent[static_cast<size_t> (recentCount % kSteadyDetections)] = detectedHz;
    if (++recentCount >= 2 * kSteadyDetections)
        recentCount -= kSteadyDetections;
    if (recentCount < kSteadyDetections)
        return false;

    const auto [lowest, highest] = std::minmax_element (recent.begin(), recent.end());
    return 1200.0f * std::log2 (*highest / *lowest) <= kSteadyCents;
}

void TunerReadout::step (std::optional<float> detectedHz)
{
    if (! detectedHz.has_value() || ! (*detectedHz > 0.0f && std::isfinite (*detectedHz)))
    {
        recentCount = 0;
        countDownHold();
        return;
    }

    // An attack or a glide: what is shown stays (and its hold runs on).
    if (! isSteady (*detectedHz))
    {
        countDownHold();
        return;
    }

    pitchHistory[static_cast<size_t> (pitchHistoryCount % kHistorySize)] = *detectedHz;
    ++pitchHistoryCount;
    // Only count modulo 5 and "at least 5" matter: keep the counter from ever overflowing.
    if (pitchHistoryCount >= 2 * kHistorySize)
        pitchHistoryCount -= kHistorySize;

    const float median = medianOfHistory();
    auto note = noteFromHz (median, reference);
    float shownHz = median;

    if (tunerHoldTicks > 0 && tunerNote == note.name && tunerOctave == note.octave)
    {
        shownHz = kNewWeight * median + (1.0f - kNewWeight) * tunerHz;
        note = noteFromHz (shownHz, reference);
    }

    tunerHz = shownHz;
    tunerNote = note.name;
    tunerOctave = note.octave;
    tunerCents = note.cents;
    tunerHoldTicks = kHoldTicks;
}

void TunerReadout::setReferenceHz (float hz) noexcept
{
    if (std::isfinite (hz))
        reference = std::clamp (hz, kMinReferenceHz, kMaxReferenceHz);
}

void TunerReadout::reset() noexcept
{
    tunerHoldTicks = 0;
    pitchHistoryCount = 0;
    recentCount = 0;
}

float TunerReadout::medianOfHistory() const
{
    const int k = std::min (pitchHistoryCount, kHistorySize);
    auto sorted = pitchHistory;

    // Insertion sort of the first k (at most five) entries.
    for (int i = 1; i < k; ++i)
        for (int j = i; j > 0 && sorted[static_cast<size_t> (j)] < sorted[static_cast<size_t> (j - 1)]; --j)
            std::swap (sorted[static_cast<size_t> (j)], sorted[static_cast<size_t> (j - 1)]);

    return sorted[static_cast<size_t> (k / 2)]; // the upper middle for an even count
}
} // namespace vxb
