#pragma once

#include "dsp/HalfBand.h"

#include <type_traits>

// The two half-band stages of 4x oversampling over a run of samples, for one instruction set S.
// - All sections of both branches of a stage run side by side in the lanes of S::B, skewed so
//   that section k works on sample t - k at iteration t (on what section k - 1 made one
//   iteration earlier).
// - Both stages run in one loop, the later one a few samples behind, and one or two channels
//   side by side: the sections' recursions, which bound the speed, then overlap.
// - Each lane computes exactly the per-sample form (y = a x + s, s = x - a y in float, each
//   operation rounded), so the samples are the same to the bit.
namespace vxb::kernels
{
template <class S>
struct HalfBandKernel
{
    using B = typename S::B;
    static constexpr int kLanes = HalfBand::kLanes;
    static constexpr int kRowSlack = HalfBand::kLanes; // rows past a run's samples (pipeline depth, slack)

    // One stage of one channel in flight.
    struct Lanes
    {
        B s, carry;
        float* rows; // row t: the sections' outputs at iteration t
    };

    // Iteration t of a stage over count samples. Edge iterations (filling or draining the
    // pipeline) may fall outside the run, and move only the sections whose sample exists.
    template <bool Edge, class Entry>
    static void tick (const HalfBand& band, B a, Lanes& l, int t, int count, Entry&& entry) noexcept
    {
        if constexpr (Edge)
            if (t < 0 || t >= count + band.depth())
                return;
        const B in = S::feedB (l.carry, ! Edge || t < count ? entry (t) : S::zeroB());
        const B out = S::addB (S::mulB (a, in), l.s);
        const B fresh = S::subB (in, S::mulB (a, out));
        if constexpr (Edge)
            l.s = t < band.depth() || t >= count ? S::keepB (l.s, fresh, t, count) : fresh;
        else
            l.s = fresh;
        l.carry = out;
        S::storeB (l.rows + kLanes * t, out);
    }

    // The last section of each branch, for sample i.
    static float direct (const HalfBand& band, const float* rows, int i) noexcept
    {
        return rows[kLanes * (i + band.direct - 1) + band.direct - 1];
    }
    static float delayed (const HalfBand& band, const float* rows, int i) noexcept
    {
        return rows[kLanes * (i + band.delayed - 1) + HalfBand::kBranchLanes + band.delayed - 1];
    }

    static Lanes start (const HalfBandState& state, float* rows) noexcept { return { S::loadB (state.s), S::zeroB(), rows }; }

    static void finish (const Lanes& l, HalfBandState& state) noexcept
    {
        S::storeB (state.s, l.s);
        state.snapToZero();
    }

    // Runs ticks 0 .. end - 1 of a fused loop: tick<Edge> (T) for every T, the steady ones
    // (every stage iteration inside its run) from first to last without edge checks.
    template <class Tick>
    static void ticks (int first, int last, int end, Tick&& step) noexcept
    {
        int T = 0;
        if (first < last)
        {
            for (; T < first; ++T)
                step (std::true_type {}, T);
            for (; T < last; ++T)
                step (std::false_type {}, T);
        }
        for (; T < end; ++T)
            step (std::true_type {}, T);
    }

    // Per channel: stage 0 at tick T on sample T, stage 1 at T on samples 2 (T - lag) and the
    // one after, reading stage 0's outputs from its rows.
    template <int C>
    static void upChannels (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                            int n, float* scratch) noexcept
    {
        const HalfBand &b0 = f.up[0], &b1 = f.up[1];
        const B a0 = S::loadB (b0.alpha), a1 = S::loadB (b1.alpha);
        const int lag = b0.depth() + 1;
        Lanes first[C], second[C];
        for (int c = 0; c < C; ++c)
        {
            float* rows = scratch + c * kLanes * (3 * n + 2 * kRowSlack);
            first[c] = start (states[c].up[0], rows);
            second[c] = start (states[c].up[1], rows + kLanes * (n + kRowSlack));
        }

        auto step = [&] (auto edge, int T) {
            constexpr bool E = decltype (edge)::value;
            auto one = [&] (Lanes& l0, Lanes& l1, const float* x) {
                tick<E> (b0, a0, l0, T, n, [x] (int t) { return S::entryB (x[t]); });
                const float* r0 = l0.rows;
                auto twice = [&b0, r0] (int u) {
                    const int m = u >> 1;
                    return S::entryB ((u & 1) == 0 ? direct (b0, r0, m) : delayed (b0, r0, m));
                };
                tick<E> (b1, a1, l1, 2 * (T - lag), 2 * n, twice);
                tick<E> (b1, a1, l1, 2 * (T - lag) + 1, 2 * n, twice);
            };
            one (first[0], second[0], in[0]);
            if constexpr (C == 2)
                one (first[1], second[1], in[1]);
        };
        // Steady from where both stages are past filling until stage 0 starts draining.
        const int steady = b0.depth() > lag + (b1.depth() + 1) / 2 ? b0.depth() : lag + (b1.depth() + 1) / 2;
        const int end = lag + n + (b1.depth() + 1) / 2;
        ticks (steady, n, end > n + b0.depth() ? end : n + b0.depth(), step);

        for (int c = 0; c < C; ++c)
        {
            finish (first[c], states[c].up[0]);
            finish (second[c], states[c].up[1]);
            for (int u = 0; u < 2 * n; ++u)
            {
                out[c][2 * u] = direct (b1, second[c].rows, u);
                out[c][2 * u + 1] = delayed (b1, second[c].rows, u);
            }
        }
    }

    // Per channel: stage 1 at tick T on samples 2T and 2T + 1 (pairs of the 4x input), stage 0
    // at T on sample T - lag, its entries summed from stage 1's rows.
    template <int C>
    static void downChannels (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                              int n, float* scratch) noexcept
    {
        const HalfBand &b0 = f.down[0], &b1 = f.down[1];
        const B a0 = S::loadB (b0.alpha), a1 = S::loadB (b1.alpha);
        const int lag = (b1.depth() + 1) / 2 + 1;
        Lanes first[C], second[C];
        float delay[C];
        for (int c = 0; c < C; ++c)
        {
            float* rows = scratch + c * kLanes * (3 * n + 2 * kRowSlack);
            first[c] = start (states[c].down[0], rows);
            second[c] = start (states[c].down[1], rows + kLanes * (n + kRowSlack));
            delay[c] = states[c].down[1].delay;
        }

        auto step = [&] (auto edge, int T) {
            constexpr bool E = decltype (edge)::value;
            auto one = [&] (Lanes& l0, Lanes& l1, const float* x, float before) {
                auto pairs = [x] (int u) { return S::entryB (x[2 * u], x[2 * u + 1]); };
                tick<E> (b1, a1, l1, 2 * T, 2 * n, pairs);
                tick<E> (b1, a1, l1, 2 * T + 1, 2 * n, pairs);
                const float* r1 = l1.rows;
                auto halved = [&b1, r1, before] (int j) {
                    return (j > 0 ? delayed (b1, r1, j - 1) : before) + direct (b1, r1, j);
                };
                tick<E> (b0, a0, l0, T - lag, n, [&halved] (int m) {
                    return S::entryB (halved (2 * m) * 0.5f, halved (2 * m + 1) * 0.5f);
                });
            };
            one (first[0], second[0], in[0], delay[0]);
            if constexpr (C == 2)
                one (first[1], second[1], in[1], delay[1]);
        };
        // Steady from where both stages are past filling until stage 1 starts draining.
        const int steady = lag + b0.depth() > (b1.depth() + 1) / 2 ? lag + b0.depth() : (b1.depth() + 1) / 2;
        const int end = n + lag + b0.depth();
        ticks (steady, n, end > n + (b1.depth() + 1) / 2 ? end : n + (b1.depth() + 1) / 2, step);

        for (int c = 0; c < C; ++c)
        {
            finish (first[c], states[c].down[0]);
            finish (second[c], states[c].down[1]);
            if (n > 0)
                states[c].down[1].delay = delayed (b1, second[c].rows, 2 * n - 1);
            float d = states[c].down[0].delay;
            for (int m = 0; m < n; ++m)
            {
                out[c][m] = (d + direct (b0, first[c].rows, m)) * 0.5f;
                d = delayed (b0, first[c].rows, m);
            }
            states[c].down[0].delay = d;
        }
    }

    static void up (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                    int numChannels, int n, float* scratch) noexcept
    {
        for (int c = 0; c < numChannels; c += 2)
            if (numChannels - c >= 2)
                upChannels<2> (f, states + c, in + c, out + c, n, scratch);
            else
                upChannels<1> (f, states + c, in + c, out + c, n, scratch);
    }

    static void down (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                      int numChannels, int n, float* scratch) noexcept
    {
        for (int c = 0; c < numChannels; c += 2)
            if (numChannels - c >= 2)
                downChannels<2> (f, states + c, in + c, out + c, n, scratch);
            else
                downChannels<1> (f, states + c, in + c, out + c, n, scratch);
    }
};
} // namespace vxb::kernels
