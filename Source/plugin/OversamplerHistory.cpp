/*
 * Keeps a ring of the latest kLength host samples sent up and their kFactor oversampled samples
 * each, and replays them into a reset two-channel oversampler. prepare must run first: it sizes
 * the rings and a two-channel scratch buffer, so record and replayInto never allocate.
 */
#include "plugin/OversamplerHistory.h"

#include <algorithm>

void OversamplerHistory::prepare (int maxRunLength)
{
    // A run length below 1 becomes 1, so replay moves forward on each run.
    maxRun = std::max (1, maxRunLength);
    upRing.assign ((size_t) kLength, 0.0f);
    downRing.assign ((size_t) (kFactor * kLength), 0.0f);
    scratch.setSize (2, maxRun);
    clear();
}

void OversamplerHistory::clear() noexcept
{
    next = 0;
    count = 0;
}

void OversamplerHistory::record (const float* up, const float* down, int n) noexcept
{
    // Only the last kLength samples matter; copy them in at most two pieces around the ring.
    if (n > kLength)
    {
        // For example, n = 1500 skips 476 host samples and 1904 oversampled ones, keeping the last
        // 1024.
        up += n - kLength;
        down += kFactor * (n - kLength);
        n = kLength;
    }
    for (int done = 0; done < n;)
    {
        // Each piece stops at the ring's end: next = 1000 and n = 50 copies 24 samples, then 26
        // from index 0.
        const int piece = std::min (n - done, kLength - next);
        std::copy (up + done, up + done + piece, upRing.begin() + next);
        std::copy (down + kFactor * done, down + kFactor * (done + piece), downRing.begin() + kFactor * next);
        next = (next + piece) % kLength;
        done += piece;
    }
    count = std::min (kLength, count + n);
}

void OversamplerHistory::replayInto (juce::dsp::Oversampling<float>& twoChannels) noexcept
{
    twoChannels.reset();
    // With next = 10 and count = 20 this gives 1014, wrapping back past index 0.
    int at = (next - count + kLength) % kLength; // oldest sample held
    for (int done = 0; done < count;)
    {
        const int n = std::min (maxRun, count - done);
        for (int i = 0; i < n; ++i)
        {
            const float x = upRing[(size_t) ((at + i) % kLength)];
            scratch.setSample (0, i, x);
            scratch.setSample (1, i, x);
        }
        // Both channels get the same input, so both filter states follow the one-channel history.
        juce::dsp::AudioBlock<float> block (scratch.getArrayOfWritePointers(), 2, (size_t) n);
        auto upBlock = twoChannels.processSamplesUp (block);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < kFactor; ++k)
            {
                const float y = downRing[(size_t) (kFactor * ((at + i) % kLength) + k)];
                // The recorded oversampled samples replace whatever the up filter produced, so the
                // down filter sees what it saw at the time.
                upBlock.setSample (0, kFactor * i + k, y);
                upBlock.setSample (1, kFactor * i + k, y);
            }
        twoChannels.processSamplesDown (block);
        at = (at + n) % kLength;
        done += n;
    }
}
