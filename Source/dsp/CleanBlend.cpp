/*
 * Delays the dry input through a ring buffer per channel of `delay` samples and mixes it under the
 * processed run by a given share. prepare sets the delay and clears everything. Each run needs
 * capture before the chain and mix after it, since mix uses what the last capture stored.
 */
#include "dsp/CleanBlend.h"

#include <algorithm>
#include <iterator>

namespace vxb
{
void CleanBlend::prepare (int latencySamples) noexcept
{
    delay = std::clamp (latencySamples, 0, kMaxLatency);
    reset();
}

void CleanBlend::reset() noexcept
{
    for (auto& channel : line)
        std::fill (std::begin (channel), std::end (channel), 0.0f);
    for (auto& channel : delayed)
        std::fill (std::begin (channel), std::end (channel), 0.0f);
    position = 0;
}

void CleanBlend::capture (const float* const* channels, int numChannels, int n) noexcept
{
    n = std::clamp (n, 0, kMaxRun);
    numChannels = std::clamp (numChannels, 0, kMaxChannels);
    if (delay == 0)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            std::copy (channels[ch], channels[ch] + n, delayed[ch]);
        return;
    }

    int end = position;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        int p = position;
        for (int i = 0; i < n; ++i)
        {
            // The slot is read before it is overwritten, giving the sample from exactly delay
            // samples ago.
            delayed[ch][i] = line[ch][p];
            line[ch][p] = channels[ch][i];
            p = p + 1 == delay ? 0 : p + 1;
        }
        end = p;
    }
    position = end;
}

void CleanBlend::mix (float* const* channels, int numChannels, int n, float share) noexcept
{
    n = std::clamp (n, 0, kMaxRun);
    numChannels = std::clamp (numChannels, 0, kMaxChannels);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < n; ++i)
            channels[ch][i] = (1.0f - share) * channels[ch][i] + share * delayed[ch][i];
}

void CleanBlend::copyChannel (int from, int to) noexcept
{
    if (from == to || from < 0 || to < 0 || from >= kMaxChannels || to >= kMaxChannels)
        return;
    // Only the line is copied; the shared position keeps both channels on the same slot.
    std::copy (std::begin (line[from]), std::end (line[from]), line[to]);
}
} // namespace vxb
