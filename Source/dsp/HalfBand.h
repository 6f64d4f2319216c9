#pragma once

// One direction (up or down) of a 2x polyphase half-band IIR stage: two branches of
// first-order allpass sections in z^2, each section y = a x + s, s = x - a y, in float. The
// direct branch makes the even samples (up) or filters them (down), the delayed branch the
// odd ones. Each branch has at most four sections, kept in lanes so that block kernels can run
// all sections of both branches side by side.
namespace vxb
{
struct HalfBand
{
    static constexpr int kBranchLanes = 4;
    static constexpr int kLanes = 2 * kBranchLanes;

    alignas (32) float alpha[kLanes] {}; // direct branch in lanes 0-3, delayed in 4-7; 0 past the last section
    int direct = 0, delayed = 0;         // sections per branch

    // Iterations from a sample's entry to the last branch's output, when section k works on
    // sample t - k at iteration t.
    int depth() const noexcept { return (direct > delayed ? direct : delayed) - 1; }
};

// The state of one channel in one direction of a stage, in the lanes of its coefficients.
struct HalfBandState
{
    alignas (32) float s[HalfBand::kLanes] {};
    float delay = 0.0f; // down: the delayed branch's last output, summed with the next even one

    // Filter states this close to zero become zero after each run, as JUCE's oversampler does,
    // so that a decaying tail stops instead of wandering among tiny values.
    void snapToZero() noexcept
    {
        for (float& x : s)
            if (! (x < -1.0e-8f || x > 1.0e-8f))
                x = 0.0f;
    }
};

// Two 2x stages make 4x: stage 0 at the host rate, stage 1 at twice it.
struct FourTimesFilters
{
    HalfBand up[2], down[2];
};

struct FourTimesState
{
    HalfBandState up[2], down[2];
};

// Scratch floats the kernels need for runs of n host samples of two channels.
constexpr int fourTimesScratch (int n) noexcept
{
    return 2 * HalfBand::kLanes * (3 * n + 2 * HalfBand::kLanes);
}
} // namespace vxb
