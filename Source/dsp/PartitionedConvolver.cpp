/*
 * Convolves a stream with a ConvolutionKernel as the sum of direct head taps and one overlap-save
 * stage per kernel stage. process() cuts the input into runs that never cross a block boundary of
 * the smallest stage. It writes each run into a ring history shared by all stages and adds every
 * stage's playing output. After each run, advanceStage() adds a stage's due share of
 * older-partition products, and at a block end finishBlock() transforms the last 2M inputs and
 * makes the block that plays next.
 */
#include "dsp/PartitionedConvolver.h"

#include <algorithm>

namespace vxb
{
namespace
{
constexpr int kTaps = ConvolutionKernel::kHeadTaps;
// Because every stage's block is a multiple of kRun, a run that ends on a kRun boundary never
// spans any stage's block boundary.
constexpr int kRun = ConvolutionKernel::kStageSizes[0]; // every stage's block is a multiple of it

// c += a * b over n complex bins, parts in separate arrays (vectorised by the compiler).
void multiplyAdd (const float* __restrict ar, const float* __restrict ai, const float* __restrict br, const float* __restrict bi,
                  float* __restrict cr, float* __restrict ci, int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        // This is the complex product (ar + i·ai)(br + i·bi) = (ar·br - ai·bi) + i(ar·bi + ai·br).
        cr[k] += ar[k] * br[k] - ai[k] * bi[k];
        ci[k] += ar[k] * bi[k] + ai[k] * br[k];
    }
}
} // namespace

PartitionedConvolver::PartitionedConvolver (const ConvolutionKernel& k) : kernel (&k)
{
    int largest = 0;
    for (const auto& stage : k.stages())
    {
        const int m = stage.size;
        largest = std::max (largest, m);
        StageState state (m);
        // time matches the 2M transform, the delay line is sized like the kernel's spectra
        // (partitions × stride), and the accumulator holds one stride, which must cover the M + 1
        // bins used.
        state.time.assign ((size_t) (2 * m), 0.0f);
        state.fdlRe.assign (stage.re.size(), 0.0f);
        state.fdlIm.assign (stage.re.size(), 0.0f);
        state.accRe.assign ((size_t) stage.stride, 0.0f);
        state.accIm.assign ((size_t) stage.stride, 0.0f);
        state.output.assign ((size_t) m, 0.0f);
        stages.push_back (std::move (state));
    }
    if (largest > 0)
    {
        history.assign ((size_t) (2 * largest), 0.0f);
        // The mask stands in for a modulus, which requires 2 × largest to be a power of two.
        historyMask = 2 * largest - 1;
    }
}

void PartitionedConvolver::reset() noexcept
{
    std::fill (std::begin (headLine), std::end (headLine), 0.0f);
    std::fill (history.begin(), history.end(), 0.0f);
    count = 0;
    for (auto& state : stages)
    {
        for (auto* v : { &state.time, &state.fdlRe, &state.fdlIm, &state.accRe, &state.accIm, &state.output })
            std::fill (v->begin(), v->end(), 0.0f);
        state.newest = 0;
        state.done = 0;
    }
}

void PartitionedConvolver::copyStateFrom (const PartitionedConvolver& other) noexcept
{
    // If the shapes don't match, the call returns and leaves this convolver unchanged.
    if (&other == this || other.stages.size() != stages.size() || other.history.size() != history.size())
        return;
    for (size_t s = 0; s < stages.size(); ++s)
        if (other.stages[s].fdlRe.size() != stages[s].fdlRe.size() || other.stages[s].output.size() != stages[s].output.size())
            return;

    std::copy (std::begin (other.headLine), std::end (other.headLine), headLine);
    std::copy (other.history.begin(), other.history.end(), history.begin());
    count = other.count;
    for (size_t s = 0; s < stages.size(); ++s)
    {
        auto& to = stages[s];
        const auto& from = other.stages[s];
        // Equal sizes: copied in place, nothing allocated.
        std::copy (from.time.begin(), from.time.end(), to.time.begin());
        std::copy (from.fdlRe.begin(), from.fdlRe.end(), to.fdlRe.begin());
        std::copy (from.fdlIm.begin(), from.fdlIm.end(), to.fdlIm.begin());
        std::copy (from.accRe.begin(), from.accRe.end(), to.accRe.begin());
        std::copy (from.accIm.begin(), from.accIm.end(), to.accIm.begin());
        std::copy (from.output.begin(), from.output.end(), to.output.begin());
        to.newest = from.newest;
        to.done = from.done;
    }
}

void PartitionedConvolver::runHead (const float* in, float* out, int n) noexcept
{
    // y[i] = sum of h[k] x[i - k], taps outermost so that the inner loop runs over the samples.
    float* line = headLine + (kTaps - 1);
    std::copy (in, in + n, line);
    float sum[kRun] {};
    const float* h = kernel->head();
    for (int k = 0; k < kTaps; ++k)
    {
        const float tap = h[k];
        const float* x = line - k;
        for (int i = 0; i < n; ++i)
            sum[i] += tap * x[i];
    }
    std::copy (sum, sum + n, out);
    // Moves the last kTaps - 1 inputs to the front for the next run. Example: with kTaps 4 and n
    // 2, entries 2..4 move to 0..2.
    std::copy (headLine + n, headLine + n + kTaps - 1, headLine);
}

void PartitionedConvolver::advanceStage (size_t s, int elapsed) noexcept
{
    const auto& stage = kernel->stages()[s];
    auto& state = stages[s];
    const int older = stage.partitions - 1;
    if (older <= 0)
        return;

    // Older partition p (1 .. P - 1) meets the input's transform p - 1 blocks before the newest; their share
    // of the block so far is done by now, the rest before the block ends.
    const int due = (older * elapsed + stage.size - 1) / stage.size;
    for (; state.done < due; ++state.done)
    {
        const int p = state.done + 1;
        // Example: with 4 partitions, newest 0 and p = 3, the slot is (0 - 2 + 4) % 4 = 2.
        const int slot = (state.newest - (p - 1) + stage.partitions) % stage.partitions;
        multiplyAdd (stage.re.data() + p * stage.stride, stage.im.data() + p * stage.stride,
                     state.fdlRe.data() + slot * stage.stride, state.fdlIm.data() + slot * stage.stride,
                     state.accRe.data(), state.accIm.data(), stage.size + 1);
    }
}

void PartitionedConvolver::finishBlock (size_t s) noexcept
{
    const auto& stage = kernel->stages()[s];
    auto& state = stages[s];
    const int m = stage.size;

    // The last 2M inputs, oldest first.
    const auto first = (int) ((count - 2 * m) & historyMask);
    const int tail = std::min (2 * m, (int) history.size() - first);
    std::copy (history.begin() + first, history.begin() + first + tail, state.time.begin());
    std::copy (history.begin(), history.begin() + (2 * m - tail), state.time.begin() + tail);

    // Advancing newest first overwrites the oldest slot and ages every other transform by one
    // block, which is the age advanceStage assumes.
    state.newest = (state.newest + 1) % stage.partitions;
    float* re = state.fdlRe.data() + state.newest * stage.stride;
    float* im = state.fdlIm.data() + state.newest * stage.stride;
    state.fft.forward (state.time.data(), re, im);
    // Only partition 0 needs the newest transform, so its product is added here; advanceStage has
    // already added the older ones.
    multiplyAdd (stage.re.data(), stage.im.data(), re, im, state.accRe.data(), state.accIm.data(), m + 1);

    // Overlap-save: the second half is the linear convolution of the newest block.
    state.fft.inverse (state.accRe.data(), state.accIm.data(), state.time.data());
    // The first half of the inverse holds circular wrap-around and is dropped.
    std::copy (state.time.begin() + m, state.time.end(), state.output.begin());
    std::fill (state.accRe.begin(), state.accRe.end(), 0.0f);
    std::fill (state.accIm.begin(), state.accIm.end(), 0.0f);
    // Resetting done lets the next block's advanceStage calls start again from partition 1 on the
    // cleared sum.
    state.done = 0;
}

void PartitionedConvolver::process (const float* in, float* out, int n) noexcept
{
    for (int done = 0; done < n;)
    {
        // Runs end where blocks of the smallest stage end.
        const int phase = (int) (count % kRun);
        const int len = std::min (n - done, kRun - phase);

        // history is empty only when the kernel has no stages.
        if (! history.empty())
            for (int i = 0; i < len; ++i)
                history[(size_t) ((count + i) & historyMask)] = in[done + i];
        runHead (in + done, out + done, len);

        for (size_t s = 0; s < stages.size(); ++s)
        {
            const int m = kernel->stages()[s].size;
            // count % m is the position inside the stage's current block; since a run never
            // crosses that block's end, playing[len - 1] stays inside output.
            const float* playing = stages[s].output.data() + (int) (count % m);
            for (int i = 0; i < len; ++i)
                out[done + i] += playing[i];
        }

        // count is advanced first, so elapsed includes this run and is 0 exactly when a block has
        // just ended.
        count += len;
        for (size_t s = 0; s < stages.size(); ++s)
        {
            const int m = kernel->stages()[s].size;
            const int elapsed = (int) (count % m);
            // At a block end, elapsed 0 becomes m, so every older partition is added before
            // finishBlock uses the sum.
            advanceStage (s, elapsed == 0 ? m : elapsed);
            if (elapsed == 0)
                finishBlock (s);
        }
        done += len;
    }
}
} // namespace vxb
