/*
 * Keeps a ring buffer per channel exactly `delay` samples long, so the dry input comes out aligned
 * with the chain's latency, and fades between that delayed dry signal and the processed run one
 * whole sample step at a time. prepare sets the delay and the fade length, then calls reset. Each
 * run needs captureDry before the chain and mix after it, because mix reads delayedDry as the last
 * captureDry left it.
 */
#include "dsp/BypassCrossfade.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vxb
{
void BypassCrossfade::prepare (double sampleRate, int latencySamples) noexcept
{
    delay = std::clamp (latencySamples, 0, kMaxLatency);
    // At 48000 Hz the fade is 240 samples; the floor of 1 keeps the division in mix defined at any
    // rate.
    fadeLength = std::max (1, (int) std::lround (kFadeSeconds * sampleRate));
    reset();
}

void BypassCrossfade::reset() noexcept
{
    for (auto& channel : line)
        std::fill (std::begin (channel), std::end (channel), 0.0f);
    position = 0;
    // Placing the fade at its end means no fade runs after a reset: the output is already all dry
    // or all processed.
    fadePosition = target > 0.5f ? fadeLength : 0;
    gain = target;
}

void BypassCrossfade::captureDry (const float* const* channels, int numChannels, int n) noexcept
{
    n = std::clamp (n, 0, kMaxRun);
    numChannels = std::clamp (numChannels, 0, kMaxChannels);
    // With no latency the dry run is the input itself.
    if (delay == 0)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            std::copy (channels[ch], channels[ch] + n, delayedDry[ch]);
        return;
    }

    int end = position;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        int p = position;
        for (int i = 0; i < n; ++i)
        {
            // Reading the slot before overwriting it returns the sample written delay samples
            // earlier.
            delayedDry[ch][i] = line[ch][p];
            line[ch][p] = channels[ch][i];
            p = p + 1 == delay ? 0 : p + 1;
        }
        // Every channel starts from the same position and moves n steps, so they all end on the
        // same slot.
        end = p;
    }
    position = end;
}

void BypassCrossfade::mix (float* const* channels, int numChannels, int n) noexcept
{
    n = std::clamp (n, 0, kMaxRun);
    numChannels = std::clamp (numChannels, 0, kMaxChannels);
    if (isFullyProcessed())
        return;
    if (isFullyBypassed())
    {
        for (int ch = 0; ch < numChannels; ++ch)
            std::copy (delayedDry[ch], delayedDry[ch] + n, channels[ch]);
        return;
    }

    // The fade counts whole samples, so it lands on exactly 0 or 1.
    const int towards = target > 0.5f ? fadeLength : 0;
    const int direction = towards > fadePosition ? 1 : -1;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        int p = fadePosition;
        for (int i = 0; i < n; ++i)
        {
            // The step comes before the gain, so with fadeLength 240 and a fade from 0, a run of
            // 32 uses gains 1/240 through 32/240 and fadePosition ends at 32.
            if (p != towards)
                p += direction;
            const float g = (float) p / (float) fadeLength;
            // (1 - g) w + g d: exactly w at g = 0 and exactly d at g = 1.
            channels[ch][i] = (1.0f - g) * channels[ch][i] + g * delayedDry[ch][i];
        }
    }
    // The per-channel loops worked on a copy; this applies the same n steps once, stopping at the
    // target.
    fadePosition = direction > 0 ? std::min (towards, fadePosition + n) : std::max (towards, fadePosition - n);
    gain = (float) fadePosition / (float) fadeLength;
}

void BypassCrossfade::copyChannel (int from, int to) noexcept
{
    if (from == to || from < 0 || to < 0 || from >= kMaxChannels || to >= kMaxChannels)
        return;
    // Only the line is copied; position is shared, so `to` reads the same past samples as `from`.
    std::copy (std::begin (line[from]), std::end (line[from]), line[to]);
}
} // namespace vxb
