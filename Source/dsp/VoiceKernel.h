#pragma once

#include "dsp/AmpChannel.h"
#include "dsp/GrindChannel.h"
#include "dsp/VectorMath.h"

#include <utility>

// The amp and grind channels over a run of oversampled samples, for one instruction set S.
// The same arithmetic as AmpChannel::process and GrindChannel::process, reordered for speed:
// - the cascades run side by side in SIMD lanes, one lane per cascade (amp and grind of each
//   channel), each lane rounding its stage outputs to float as the plain form does;
// - where a vector holds several times the lanes a group of cascades needs, each further
//   group of lanes (segment) runs a further part of each cascade;
// - the stages are skewed (stage s works on sample t - s) so that the stages of one loop
//   iteration are independent and their recursions overlap;
// - per run of samples, first every filter before the clippers, then the clippers on whole
//   vectors, then every filter after them; a group whose states and carries would not stay in
//   the registers runs as two passes;
// - the iterations that fill and drain the skewed pipeline are unrolled, so which lanes hold
//   a sample is settled when the kernel is compiled.
// Filter states and the DC blocker's history are read from the channel objects and written
// back, so block and per-sample processing can take turns on the same channels, and where a
// run of samples ends changes nothing.

// The cascades' loops are worth anything only inlined into their chunk, where the lambdas that
// feed and drain them become plain loads and stores; GCC weighs their size and may decline.
#if defined(__GNUC__)
#define VXB_KERNEL_INLINE __attribute__ ((always_inline))
#else
#define VXB_KERNEL_INLINE
#endif

namespace vxb::kernels
{
// W doubles side by side (2, 4 or 8) for S.
template <class S, int W>
struct DoubleLanes;

template <class S>
struct DoubleLanes<S, 2>
{
    using Type = typename S::D2;
};

template <class S>
struct DoubleLanes<S, 4>
{
    using Type = typename S::D4;
};

template <class S>
struct DoubleLanes<S, 8>
{
    using Type = typename S::D8;
};

template <class S>
struct VoiceKernel
{
    using F = typename S::F;
    using D2 = typename S::D2;
    using D4 = typename S::D4;
    using F4 = typename S::F4;
    using VM = vmath::VectorMath<S>;

    static constexpr int kChunk = 128; // one 32-sample sub-block at 4x
    static constexpr int kPad = 8;     // room to run the last vector past the end of a chunk

    // Stage order of each cascade (indices into the channel's stages).
    static constexpr int kAmpPre[] = { 0, 1, 2, 3, 4 };
    static constexpr int kAmpPost[] = { 5, 6, 7, 8, 9, 10, 11 };
    static constexpr int kGrindPre[] = { 0, 1, 4, 5 };
    static constexpr int kGrindPost[] = { 2, 3, 6, 7, 8 };
    static constexpr int kPrePositions = 5;
    static constexpr int kPostPositions = 7;

    //==============================================================================
    // W doubles side by side (2 or 4).
    template <int W>
    using Vec = typename DoubleLanes<S, W>::Type;

    template <int W>
    struct Bank
    {
        Vec<W> b0, b1, b2, a1, a2, z1, z2;
    };

    template <int W>
    static Vec<W> load (const double* p) noexcept
    {
        if constexpr (W == 2)
            return S::load2 (p);
        else if constexpr (W == 4)
            return S::load4 (p);
        else
            return S::load8 (p);
    }

    template <int W>
    static void store (double* p, Vec<W> v) noexcept
    {
        if constexpr (W == 2)
            S::store2 (p, v);
        else if constexpr (W == 4)
            S::store4 (p, v);
        else
            S::store8 (p, v);
    }

    template <int W>
    static Vec<W> step (Vec<W> x, Bank<W>& b) noexcept
    {
        if constexpr (W == 2)
            return S::step2 (x, b.b0, b.b1, b.b2, b.a1, b.a2, b.z1, b.z2);
        else if constexpr (W == 4)
            return S::step4 (x, b.b0, b.b1, b.b2, b.a1, b.a2, b.z1, b.z2);
        else
            return S::step8 (x, b.b0, b.b1, b.b2, b.a1, b.a2, b.z1, b.z2);
    }

    // The G cascades of a group side by side in W lanes: lanes[l][p] is stage p of cascade l;
    // null stages are the identity (b0 = 1, the rest 0), which passes its input on unchanged.
    // Where W holds several groups (segments), segment h runs positions h Steps ..
    // (h + 1) Steps - 1 of every cascade.
    template <int W, int G, int Positions>
    struct Layout
    {
        static constexpr int kSegs = W / G;
        static constexpr int kSteps = (Positions + kSegs - 1) / kSegs;
        Biquad* lanes[G][Positions] {};

        VXB_KERNEL_INLINE void pack (Bank<W> (&bank)[kSteps]) const noexcept
        {
            // Each vector is built from its scalars in registers: scalars stored and read back
            // as one vector would stall on every vector of every chunk.
            static constexpr Biquad identity {};
            for (int j = 0; j < kSteps; ++j)
            {
                const Biquad* q[W];
                for (int lane = 0; lane < W; ++lane)
                {
                    const int p = lane / G * kSteps + j;
                    q[lane] = p < Positions && lanes[lane % G][p] != nullptr ? lanes[lane % G][p] : &identity;
                }
                bank[j] = { lanesOf (q, [] (const Biquad& x) { return x.b0; }), lanesOf (q, [] (const Biquad& x) { return x.b1; }),
                            lanesOf (q, [] (const Biquad& x) { return x.b2; }), lanesOf (q, [] (const Biquad& x) { return x.a1; }),
                            lanesOf (q, [] (const Biquad& x) { return x.a2; }), lanesOf (q, [] (const Biquad& x) { return x.z1; }),
                            lanesOf (q, [] (const Biquad& x) { return x.z2; }) };
            }
        }

        template <class Field>
        VXB_KERNEL_INLINE static Vec<W> lanesOf (const Biquad* const (&q)[W], Field field) noexcept
        {
            if constexpr (W == 2)
                return S::make2 (field (*q[0]), field (*q[1]));
            else if constexpr (W == 4)
                return S::make4 (field (*q[0]), field (*q[1]), field (*q[2]), field (*q[3]));
            else
                return S::make8 (field (*q[0]), field (*q[1]), field (*q[2]), field (*q[3]), field (*q[4]), field (*q[5]),
                                 field (*q[6]), field (*q[7]));
        }

        void unpack (const Bank<W> (&bank)[kSteps]) const noexcept
        {
            for (int j = 0; j < kSteps; ++j)
            {
                alignas (64) double z1[W], z2[W];
                store<W> (z1, bank[j].z1);
                store<W> (z2, bank[j].z2);
                for (int h = 0; h < kSegs; ++h)
                    for (int l = 0; l < G; ++l)
                    {
                        const int p = h * kSteps + j;
                        if (p < Positions && lanes[l][p] != nullptr)
                        {
                            lanes[l][p]->z1 = z1[h * G + l];
                            lanes[l][p]->z2 = z2[h * G + l];
                        }
                    }
            }
        }

        void set (int lane, Biquad* stages, const int* order, int count) noexcept
        {
            for (int p = 0; p < Positions; ++p)
                lanes[lane][p] = p < count ? &stages[order[p]] : nullptr;
        }
    };

    // Runs a group's cascades over n samples. Step j of segment h works on sample
    // t - h Steps - j at iteration t, taking what the step before it (in the segment below,
    // for j = 0) made one iteration earlier; in (i) gives the group's input for sample i,
    // out (i, y) takes its output.
    template <int W, int G, int Steps, class In, class Out>
    VXB_KERNEL_INLINE static void cascade (Bank<W>* bank, int n, In&& in, Out&& out) noexcept
    {
        static_assert (Steps >= 2);
        constexpr int segs = W / G;
        constexpr int depth = segs * Steps - 1; // iterations from a sample's entry to its exit
        using D = Vec<W>;

        Bank<W>* const b = bank; // worked on in place: a copy in and out costs more than it saves
        D carry[Steps];
        for (int j = 0; j < Steps; ++j)
            carry[j] = load<W> (kZeros);

        // The first step's input: sample t (none past the end), and the lower segments'
        // outputs moved up.
        auto entryOf = [&] (auto fresh) VXB_KERNEL_INLINE {
            if constexpr (segs == 1)
                return D (fresh);
            else
                return D (S::enter (carry[Steps - 1], fresh));
        };
        auto entry = [&] (int t) VXB_KERNEL_INLINE {
            if constexpr (segs == 1)
                return t < n ? in (t) : carry[0];
            else
                return entryOf (t < n ? in (t) : load<G> (kZeros));
        };

        // The output of sample t - depth, which leaves the last step of the top segment.
        auto emit = [&] (int t) VXB_KERNEL_INLINE {
            if constexpr (segs == 1)
                out (t - depth, carry[Steps - 1]);
            else
                out (t - depth, S::leave (carry[Steps - 1], load<G> (kZeros)));
        };
        auto exit = [&] (int t) VXB_KERNEL_INLINE {
            if (const int i = t - depth; i >= 0 && i < n)
                emit (t);
        };

        // Filling and draining: only the segments whose sample exists may move their state.
        // valid (h, j) tells whether segment h has a sample at step j; a step that has none in
        // any segment is left out, and the states of the segments without one are put back.
        auto edge = [&] (int t, auto&& valid) VXB_KERNEL_INLINE {
            const D x0 = entry (t);
            for (int j = Steps - 1; j >= 0; --j)
            {
                int lanes = 0;
                for (int h = 0; h < segs; ++h)
                    lanes |= valid (h, j) ? 1 << h : 0;
                if (lanes == 0)
                    continue; // nothing downstream reads this carry before a valid sample writes it
                const D x = j == 0 ? x0 : carry[j - 1];
                const D z1 = b[j].z1, z2 = b[j].z2;
                carry[j] = step<W> (x, b[j]);
                if constexpr (segs > 1)
                {
                    b[j].z1 = S::template keep<G> (z1, b[j].z1, lanes);
                    b[j].z2 = S::template keep<G> (z2, b[j].z2, lanes);
                }
            }
            exit (t);
        };

        // Every step has its sample (depth <= t < n).
        auto steady = [&] (int t) VXB_KERNEL_INLINE {
            const D x0 = entryOf (in (t));
            carry[Steps - 1] = step<W> (carry[Steps - 2], b[Steps - 1]);
            emit (t);
            for (int j = Steps - 2; j >= 1; --j)
                carry[j] = step<W> (carry[j - 1], b[j]);
            carry[0] = step<W> (x0, b[0]);
        };

        if (n >= depth)
        {
            // Each filling and draining iteration unrolled, so that which segments are valid
            // is known when it is compiled: no tests and no branches at run time.
            unrolled<depth> ([&] (auto k) VXB_KERNEL_INLINE {
                edge (k, [] (int h, int j) { return decltype (k)::value - h * Steps - j >= 0; });
            });
            for (int t = depth; t < n; ++t)
                steady (t);
            unrolled<depth> ([&] (auto k) VXB_KERNEL_INLINE {
                edge (n + k, [] (int h, int j) { return decltype (k)::value < h * Steps + j; });
            });
        }
        else
        {
            // Fewer samples than the cascade is deep (runs of one or two host samples).
            for (int t = 0; t < n + depth; ++t)
                edge (t, [t, n] (int h, int j) { return (unsigned) (t - h * Steps - j) < (unsigned) n; });
        }
    }

    // f (std::integral_constant<int, k>) for k = 0 .. N - 1.
    template <int N, class F>
    VXB_KERNEL_INLINE static void unrolled (F&& f) noexcept
    {
        unrolledOver (std::make_integer_sequence<int, N> {}, f);
    }

    template <int... K, class F>
    VXB_KERNEL_INLINE static void unrolledOver (std::integer_sequence<int, K...>, F& f) noexcept
    {
        (f (std::integral_constant<int, K> {}), ...);
    }

    // The whole group: pack, run, unpack. A group of one segment with more steps than S runs in
    // one pass (stepsInOnePass) runs as two, the first one's outputs going through memory: a
    // state spilled to memory every iteration would lengthen its recursion far more.
    template <int W, int G, int Positions, class In, class Out>
    VXB_KERNEL_INLINE static void run (const Layout<W, G, Positions>& layout, int n, In&& in, Out&& out) noexcept
    {
        constexpr int steps = Layout<W, G, Positions>::kSteps;
        Bank<W> bank[steps];
        layout.pack (bank);
        if constexpr (W == G && steps > S::stepsInOnePass (W))
        {
            constexpr int first = (steps + 1) / 2;
            alignas (64) double between[kChunk * W];
            cascade<W, G, first> (bank, n, in, [&between] (int i, Vec<W> y) { store<W> (between + i * W, y); });
            cascade<W, G, steps - first> (
                bank + first, n, [&between] (int i) { return load<W> (between + i * W); }, out);
        }
        else
        {
            cascade<W, G, steps> (bank, n, in, out);
        }
        layout.unpack (bank);
    }

    alignas (64) static constexpr double kZeros[8] = {};

    //==============================================================================
    // Scratch for one chunk of one channel.
    struct Channel
    {
        alignas (32) float ampIn[kChunk + kPad];
        alignas (32) float grindIn[kChunk + kPad];
        alignas (32) float ampClipped[kChunk + kPad];
        alignas (32) float grindClipped[kChunk + kPad];
        alignas (32) float ampOut[kChunk];
        alignas (32) float grindOut[kChunk];
    };

    static void clip (Channel& c, const AmpChannel& amp, const GrindChannel* grind, int n) noexcept
    {
        constexpr int V = S::kFloatLanes;
        const int padded = (n + V - 1) / V * V;
        for (int i = n; i < padded; ++i)
            c.ampIn[i] = c.grindIn[i] = 0.0f;

        const F preGain = S::set (amp.preGain);
        for (int i = 0; i < padded; i += V)
            S::store (c.ampClipped + i, VM::ampClip (S::mul (S::load (c.ampIn + i), preGain), amp.shapeExponent, amp.shapeInverse));

        if (grind == nullptr)
            return;
        const F grindGain = S::set (grind->preGain);
        for (int i = 0; i < padded; i += V)
            S::store (c.grindClipped + i, grindStages (S::mul (S::load (c.grindIn + i), grindGain)));
    }

    // The grind channel's clipper and the tanh stage after it.
    static F grindStages (F u) noexcept
    {
        return VM::tanh (S::mul (S::set (GrindChannel::kSecondStageSlope), VM::grindClip (u)));
    }

    // The grind channel's DC blocker and output gain, sample by sample as its lane takes them:
    // the plain float arithmetic, so that where a run of samples ends changes nothing. Its
    // history is held in locals (registers) while the cascade after the clipper runs.
    struct GrindTail
    {
        float coeff, lastIn, lastOut, gain;

        explicit GrindTail (const GrindChannel& g) noexcept
            : coeff (g.dc.coeff), lastIn (g.dc.lastIn), lastOut (g.dc.lastOut), gain (g.outGain)
        {
        }

        float next (float t) noexcept
        {
            const float out = t - lastIn + coeff * lastOut;
            lastIn = t;
            lastOut = out;
            return out * gain;
        }

        void storeTo (GrindChannel& g) const noexcept
        {
            g.dc.lastIn = lastIn;
            g.dc.lastOut = lastOut;
        }
    };

    static void mixDown (float* x, const Channel& c, const AmpChannel& amp, const GrindChannel* grind, int n) noexcept
    {
        const float dry = 1.0f - amp.blend;
        const float shape = amp.shapeOutGain, blend = amp.blend, out = amp.outGain;
        if (grind == nullptr)
        {
            for (int i = 0; i < n; ++i)
                x[i] = (dry * x[i] + c.ampOut[i] * shape * blend) * out;
            return;
        }
        const float mix = grind->mix;
        for (int i = 0; i < n; ++i)
            x[i] = (dry * x[i] + c.ampOut[i] * shape * blend) * out + c.grindOut[i] * mix;
    }

    //==============================================================================
    // A pair of cascades and a quad, each in as many lanes as S's widest vector has.
    using PairPre = Layout<S::kPairWidth, 2, kPrePositions>;
    using PairPost = Layout<S::kPairWidth, 2, kPostPositions>;
    using QuadPre = Layout<S::kQuadWidth, 4, kPrePositions>;
    using QuadPost = Layout<S::kQuadWidth, 4, kPostPositions>;

    // One channel: lanes [amp, grind] (the grind lane idles when the grind path is off).
    template <bool withGrind>
    static void monoChunk (AmpChannel& amp, GrindChannel& grind, float* x, int n) noexcept
    {
        PairPre pre;
        PairPost post;
        pre.set (0, amp.stages, kAmpPre, 5);
        post.set (0, amp.stages, kAmpPost, 7);
        pre.set (1, grind.stages, kGrindPre, withGrind ? 4 : 0);
        post.set (1, grind.stages, kGrindPost, withGrind ? 5 : 0);
        Channel c;

        run (
            pre, n, [x] (int i) { return S::set2 (static_cast<double> (x[i])); },
            [&c] (int i, D2 y) {
                const F4 v = S::narrow2 (y);
                c.ampIn[i] = S::template lane<0> (v);
                c.grindIn[i] = S::template lane<1> (v);
            });

        clip (c, amp, withGrind ? &grind : nullptr, n);

        GrindTail tail (grind);
        run (
            post, n,
            [&] (int i) {
                if constexpr (withGrind)
                    return S::widen2 (c.ampClipped[i], tail.next (c.grindClipped[i]));
                else
                    return S::widen2 (c.ampClipped[i], 0.0f);
            },
            [&c] (int i, D2 y) {
                const F4 v = S::narrow2 (y);
                c.ampOut[i] = S::template lane<0> (v);
                c.grindOut[i] = S::template lane<1> (v);
            });

        if constexpr (withGrind)
            tail.storeTo (grind);
        mixDown (x, c, amp, withGrind ? &grind : nullptr, n);
    }

    // Two channels with the grind path: lanes [amp 0, grind 0, amp 1, grind 1].
    static void stereoGrindChunk (AmpChannel* amps, GrindChannel* grinds, float* x0, float* x1, int n) noexcept
    {
        QuadPre pre;
        QuadPost post;
        for (int ch = 0; ch < 2; ++ch)
        {
            pre.set (2 * ch, amps[ch].stages, kAmpPre, 5);
            post.set (2 * ch, amps[ch].stages, kAmpPost, 7);
            pre.set (2 * ch + 1, grinds[ch].stages, kGrindPre, 4);
            post.set (2 * ch + 1, grinds[ch].stages, kGrindPost, 5);
        }
        Channel c[2];

        run (
            pre, n, [x0, x1] (int i) { return S::widen4 (x0[i], x0[i], x1[i], x1[i]); },
            [&c] (int i, D4 y) {
                const F4 v = S::narrow4 (y);
                c[0].ampIn[i] = S::template lane<0> (v);
                c[0].grindIn[i] = S::template lane<1> (v);
                c[1].ampIn[i] = S::template lane<2> (v);
                c[1].grindIn[i] = S::template lane<3> (v);
            });

        clip (c[0], amps[0], &grinds[0], n);
        clip (c[1], amps[1], &grinds[1], n);

        GrindTail tail0 (grinds[0]), tail1 (grinds[1]);
        run (
            post, n,
            [&] (int i) {
                const float g0 = tail0.next (c[0].grindClipped[i]);
                const float g1 = tail1.next (c[1].grindClipped[i]);
                return S::widen4 (c[0].ampClipped[i], g0, c[1].ampClipped[i], g1);
            },
            [&c] (int i, D4 y) {
                const F4 v = S::narrow4 (y);
                c[0].ampOut[i] = S::template lane<0> (v);
                c[0].grindOut[i] = S::template lane<1> (v);
                c[1].ampOut[i] = S::template lane<2> (v);
                c[1].grindOut[i] = S::template lane<3> (v);
            });

        tail0.storeTo (grinds[0]);
        tail1.storeTo (grinds[1]);
        mixDown (x0, c[0], amps[0], &grinds[0], n);
        mixDown (x1, c[1], amps[1], &grinds[1], n);
    }

    // Two channels, amp only: lanes [amp 0, amp 1].
    static void stereoPlainChunk (AmpChannel* amps, float* x0, float* x1, int n) noexcept
    {
        PairPre pre;
        PairPost post;
        for (int ch = 0; ch < 2; ++ch)
        {
            pre.set (ch, amps[ch].stages, kAmpPre, 5);
            post.set (ch, amps[ch].stages, kAmpPost, 7);
        }
        Channel c[2];

        run (
            pre, n, [x0, x1] (int i) { return S::widen2 (x0[i], x1[i]); },
            [&c] (int i, D2 y) {
                const F4 v = S::narrow2 (y);
                c[0].ampIn[i] = S::template lane<0> (v);
                c[1].ampIn[i] = S::template lane<1> (v);
            });

        clip (c[0], amps[0], nullptr, n);
        clip (c[1], amps[1], nullptr, n);

        run (
            post, n, [&c] (int i) { return S::widen2 (c[0].ampClipped[i], c[1].ampClipped[i]); },
            [&c] (int i, D2 y) {
                const F4 v = S::narrow2 (y);
                c[0].ampOut[i] = S::template lane<0> (v);
                c[1].ampOut[i] = S::template lane<1> (v);
            });

        mixDown (x0, c[0], amps[0], nullptr, n);
        mixDown (x1, c[1], amps[1], nullptr, n);
    }

    static void process (AmpChannel* amps, GrindChannel* grinds, float* const* samples, int numChannels, int numSamples,
                         bool withGrind) noexcept
    {
        for (int start = 0; start < numSamples; start += kChunk)
        {
            const int n = numSamples - start < kChunk ? numSamples - start : kChunk;
            if (numChannels == 1)
                withGrind ? monoChunk<true> (amps[0], grinds[0], samples[0] + start, n)
                          : monoChunk<false> (amps[0], grinds[0], samples[0] + start, n);
            else if (withGrind)
                stereoGrindChunk (amps, grinds, samples[0] + start, samples[1] + start, n);
            else
                stereoPlainChunk (amps, samples[0] + start, samples[1] + start, n);
        }
    }
};
} // namespace vxb::kernels
