/*
 * Builds the kernel in one pass: it copies the head, then gives each stage size in turn the taps
 * from its own size up to the next size, and stops at the first stage that would start at or past
 * the end, so 32 taps or fewer get no stages.
 */
#include "dsp/ConvolutionKernel.h"

#include "dsp/RealFft.h"

#include <algorithm>

namespace vxb
{
ConvolutionKernel::ConvolutionKernel (const float* taps, int length) : numTaps (std::max (1, length))
{
    // Copies at most kHeadTaps taps; the rest of headTaps keeps its zero initialisation.
    std::copy (taps, taps + std::min (length, kHeadTaps), headTaps);

    for (int s = 0; s < kNumStageSizes; ++s)
    {
        const int m = kStageSizes[s];
        const int begin = m; // a stage of size M starts at tap M ...
        if (begin >= length)
            break;
        // ... and ends where the next one starts, the last at the response's end.
        const int end = s + 1 < kNumStageSizes ? std::min (length, kStageSizes[s + 1]) : length;

        Stage stage;
        stage.size = m;
        // Ceiling division: at 48000 taps the 2048 stage spans 45952 taps, 23 partitions; with 7
        // in each smaller stage, 37 in all.
        stage.partitions = (end - begin + m - 1) / m;
        // M = 32 gives 33, rounded up to 36.
        stage.stride = (m + 1 + 3) & ~3;
        stage.re.assign ((size_t) (stage.partitions * stage.stride), 0.0f);
        stage.im.assign (stage.re.size(), 0.0f);

        RealFft fft (2 * m);
        std::vector<float> block ((size_t) (2 * m));
        for (int p = 0; p < stage.partitions; ++p)
        {
            // Cleared each time: the last partition may be short, and the upper M of the 2M points
            // are always the zero padding.
            std::fill (block.begin(), block.end(), 0.0f);
            const int from = begin + p * m;
            const int count = std::min (m, end - from);
            std::copy (taps + from, taps + from + count, block.begin());
            fft.forward (block.data(), stage.re.data() + p * stage.stride, stage.im.data() + p * stage.stride);
        }
        stageList.push_back (std::move (stage));
    }
}
} // namespace vxb
