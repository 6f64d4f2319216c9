/*
 * Runs each kernel table this machine supports against the scalar channel code. The voice kernel
 * is checked in mono and stereo, with and without grind, over runs of varying length while
 * settings change between runs. The tests also require that where a run ends changes nothing, that
 * both AVX-512 widths agree bit for bit, and that kernel and per-sample processing can alternate
 * on the same state. Clippers and log10/exp10 are held to plain forms and exact maths, and kernel
 * selection must never pick a set the processor lacks.
 */
#include "dsp/Kernels.h"

#include "ClipperKernels.h"

#include "support/KernelIsas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Every block kernel, on every instruction set this machine runs, held against the plain
// per-sample code of its stage.

using gravelo::test::availableIsas;
using gravelo::test::clippersFor;
using gravelo::test::nameOf;
using vxb::kernels::Isa;

namespace
{
// Low notes with harmonics whose level swells from silence to well past full scale, so the
// clippers see their linear part, their knee and deep saturation.
std::vector<float> swellingBass (int n, double fs, unsigned seed)
{
    // The seed makes each signal reproducible; different seeds give the two sides different noise.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    std::vector<float> x ((size_t) n);
    constexpr double twoPi = 6.283185307179586;
    for (int i = 0; i < n; ++i)
    {
        const double t = i / fs;
        // level = 2 sin^2 (2 pi 1.7 t) swings between 0 and 2, and the harmonic amplitudes sum to
        // 1, so peaks reach up to twice full scale.
        const double level = 2.0 * std::pow (std::sin (twoPi * 1.7 * t), 2.0);
        x[(size_t) i] = (float) (level * (0.6 * std::sin (twoPi * 41.2 * t) + 0.3 * std::sin (twoPi * 123.6 * t + 1.0) + 0.1 * std::sin (twoPi * 1975.0 * t)))
            + 0.003f * noise (rng);
    }
    return x;
}

// Two amp channels and two grind channels, one of each per side, in the array form the voice
// kernel takes.
struct Voices
{
    vxb::AmpChannel amps[2];
    vxb::GrindChannel grinds[2];

    explicit Voices (double rate)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            amps[ch].sampleRate = grinds[ch].sampleRate = rate;
            grinds[ch].dc.coeff = (float) std::exp (-50.26548245743669 / rate);
        }
    }

    // Knob settings that move from run to run, as smoothed parameters do; the two channels
    // differ a little so that a mixed-up lane shows.
    void set (int run)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            vxb::AmpChannel::Params a;
            // (run * 37 + ch * 11) % 101 / 10 walks over 0.0 to 10.0 in 0.1 steps; for example run
            // 3, channel 1 gives (111 + 11) % 101 = 21, which is 2.1.
            a.drive = (float) ((run * 37 + ch * 11) % 101) / 10.0f;
            a.presence = (float) ((run * 13 + ch * 7) % 101) / 10.0f;
            // Bass is the same on both sides; the other three amp knobs differ per channel.
            a.bass = (float) ((run * 29 + 50) % 101) / 10.0f;
            a.treble = (float) ((run * 17 + ch * 3) % 101) / 10.0f;
            amps[ch].setParams (a);
            // The grind level (run % 11) / 2 runs from 0 to 5 in steps of 0.5, the same on both
            // sides.
            grinds[ch].setParams ({ 7.0f, 581.0f, 4.0f, 5.0f, (float) (run % 11) / 2.0f });
        }
    }
};

// The largest absolute sample difference, taken in double; b must have at least a.size() elements.
double largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max (d, (double) std::abs (a[i] - b[i]));
    return d;
}
} // namespace

TEST (Kernels, VoicesMatchThePerSampleChannelsInEveryLayout)
{
    constexpr double rate = 192000.0;
    constexpr int length = 24000;
    const int runs[] = { 128, 1, 4, 37, 128, 3, 129, 300, 2, 64 }; // cycled; settings move between runs
    const auto left = swellingBass (length, rate, 1), right = swellingBass (length, rate, 2);

    for (Isa isa : availableIsas())
        for (int channels : { 1, 2 })
            for (bool grind : { true, false })
            {
                // plain runs each channel's process() per sample and block goes through the kernel
                // table; both get the same settings before every run.
                Voices plain (rate), block (rate);
                // Both sides start from the same input, and each copy is overwritten in place by
                // its own path's output.
                std::vector<float> expected[2] = { left, right }, actual[2] = { left, right };

                int run = 0;
                for (int start = 0; start < length; ++run)
                {
                    // The last run is trimmed to whatever remains of length.
                    const int n = std::min (runs[run % 10], length - start);
                    plain.set (run);
                    block.set (run);
                    // Only the first `channels` sides are processed; in mono, side 1 is left
                    // untouched, which is checked after the loop.
                    for (int ch = 0; ch < channels; ++ch)
                        for (int i = start; i < start + n; ++i)
                        {
                            float& x = expected[ch][(size_t) i];
                            // The amp and grind channels both read the dry sample x, which is
                            // overwritten only after both have used it, and their outputs are
                            // summed.
                            float y = plain.amps[ch].process (x);
                            if (grind)
                                y += plain.grinds[ch].process (x);
                            x = y;
                        }
                    float* samples[2] = { actual[0].data() + start, actual[1].data() + start };
                    // The kernel works in place on the two side pointers, each advanced to this
                    // run's start.
                    vxb::kernels::tableFor (isa).voices (block.amps, block.grinds, samples, channels, n, grind);
                    start += n;
                }

                for (int ch = 0; ch < channels; ++ch)
                {
                    // A 1e-6 bound rather than equality: the vector paths are not required to
                    // match the scalar code bit for bit.
                    EXPECT_LT (largestDifference (expected[ch], actual[ch]), 1e-6)
                        << nameOf (isa) << ", " << channels << " channel(s), grind " << grind << ", channel " << ch;
                }
                if (channels == 1)
                {
                    EXPECT_EQ (actual[1], right) << "the second channel is left alone";
                }
            }
}

TEST (Kernels, WhereARunEndsChangesNothing)
{
    // Hosts cut the audio anywhere: the same samples through the same settings give the same
    // output to the bit, in runs of one chunk or in ragged runs that end mid-cascade.
    constexpr double rate = 192000.0;
    const auto signal = swellingBass (6000, rate, 4);
    const int ragged[] = { 1, 37, 2, 300, 129, 3, 64, 5 }; // cycled

    for (Isa isa : availableIsas())
        for (int channels : { 1, 2 })
            for (bool grind : { true, false })
            {
                // Renders the whole signal with the fixed settings of set (3), either in
                // 128-sample runs or in the ragged cycle.
                auto render = [&] (bool raggedRuns) {
                    Voices v (rate);
                    v.set (3);
                    std::vector<float> out[2] = { signal, signal };
                    std::reverse (out[1].begin(), out[1].end()); // two different sides
                    for (int start = 0, run = 0; start < (int) signal.size(); ++run)
                    {
                        const int n = std::min (raggedRuns ? ragged[run % 8] : 128, (int) signal.size() - start);
                        float* samples[2] = { out[0].data() + start, out[1].data() + start };
                        vxb::kernels::tableFor (isa).voices (v.amps, v.grinds, samples, channels, n, grind);
                        start += n;
                    }
                    return std::vector<std::vector<float>> { out[0], out[1] };
                };
                // Exact equality of both sides: cutting the signal differently must not change a
                // single bit.
                EXPECT_EQ (render (false), render (true)) << nameOf (isa) << ", " << channels << " channel(s), grind " << grind;
            }
}

TEST (Kernels, BothAvx512WidthsGiveTheSameSamples)
{
    // Which width runs is measured at start-up, so it must never change what is heard: the
    // wide kernels do per lane exactly what the narrow ones do.
    if (vxb::kernels::tableFor (Isa::avx512).isa != Isa::avx512)
        GTEST_SKIP() << "no AVX-512 on this processor";
    constexpr double rate = 192000.0;
    const auto signal = swellingBass (6000, rate, 5);
    const int ragged[] = { 128, 1, 37, 2, 300, 129, 3, 64, 5 }; // cycled

    for (int channels : { 1, 2 })
        for (bool grind : { true, false })
        {
            // Unlike the run-boundary test, settings change every run here, so the two widths are
            // also compared across coefficient updates.
            auto render = [&] (Isa isa) {
                Voices v (rate);
                std::vector<float> out[2] = { signal, signal };
                std::reverse (out[1].begin(), out[1].end());
                for (int start = 0, run = 0; start < (int) signal.size(); ++run)
                {
                    v.set (run);
                    const int n = std::min (ragged[run % 9], (int) signal.size() - start);
                    float* samples[2] = { out[0].data() + start, out[1].data() + start };
                    vxb::kernels::tableFor (isa).voices (v.amps, v.grinds, samples, channels, n, grind);
                    start += n;
                }
                return std::vector<std::vector<float>> { out[0], out[1] };
            };
            // Narrow and wide renders must be bit-identical, not merely close.
            EXPECT_EQ (render (Isa::avx512), render (Isa::avx512Wide)) << channels << " channel(s), grind " << grind;
        }

    // The compressor's logarithms and powers too (odd lengths end in a partial vector).
    std::vector<float> levels, exponents;
    for (float x = 1e-9f; x < 1e4f; x *= 1.0107f)
        levels.push_back (x);
    for (float x = -3.0f; x < 3.0f; x += 0.00291f)
        exponents.push_back (x);
    // Calls a Table member pointer, log10 or exp10, in place on a copy of v and returns the
    // result.
    auto apply = [] (Isa isa, auto fn, std::vector<float> v) {
        (vxb::kernels::tableFor (isa).*fn) (v.data(), v.data(), (int) v.size());
        return v;
    };
    EXPECT_EQ (apply (Isa::avx512, &vxb::kernels::Table::log10, levels), apply (Isa::avx512Wide, &vxb::kernels::Table::log10, levels));
    EXPECT_EQ (apply (Isa::avx512, &vxb::kernels::Table::exp10, exponents),
               apply (Isa::avx512Wide, &vxb::kernels::Table::exp10, exponents));
}

TEST (Kernels, BlockAndPerSampleProcessingTakeTurns)
{
    // The block kernel leaves the filter states where process() expects them, and picks up
    // where process() left off: alternate the two and compare with process() alone.
    constexpr double rate = 176400.0;
    const auto signal = swellingBass (6000, rate, 3);

    for (Isa isa : availableIsas())
    {
        Voices plain (rate), mixed (rate);
        plain.set (4);
        mixed.set (4);
        std::vector<float> expected = signal, actual = signal;
        // Reference output: amp plus grind, per sample, on side 0 only.
        for (auto& x : expected)
            x = plain.amps[0].process (x) + plain.grinds[0].process (x);

        for (int start = 0; start < (int) signal.size(); start += 500)
        {
            float* samples[1] = { actual.data() + start };
            // Even 500-sample blocks go through the kernel and odd ones through process(), so each
            // path must pick up the filter state the other left.
            if ((start / 500) % 2 == 0)
                vxb::kernels::tableFor (isa).voices (mixed.amps, mixed.grinds, samples, 1, 500, true);
            else
                for (int i = 0; i < 500; ++i)
                    samples[0][i] = mixed.amps[0].process (samples[0][i]) + mixed.grinds[0].process (samples[0][i]);
        }
        EXPECT_LT (largestDifference (expected, actual), 1e-6) << nameOf (isa);
    }
}

TEST (Kernels, ClippersMatchTheirPlainFormsEverywhere)
{
    // Dense sweeps through the linear part, the knee and saturation of both clippers, with the
    // gains the channels use; odd lengths leave a partial last vector.
    constexpr float p = 19.119f, inverseP = 1.0f / 19.119f;
    // A coarse sweep over ±150 reaches deep saturation, a fine sweep over ±4 covers the knee, and
    // an exact zero is added at the end.
    std::vector<float> in;
    for (float u = -150.0f; u < 150.0f; u += 0.00731f)
        in.push_back (u);
    for (float u = -4.0f; u < 4.0f; u += 0.0000917f)
        in.push_back (u);
    in.push_back (0.0f);
    const int n = (int) in.size();

    // The scalar clippers are the reference; clippersFor always returns kPlain for Isa::plain.
    const auto& plain = *clippersFor (Isa::plain);
    std::vector<float> ampExpected ((size_t) n), grindExpected ((size_t) n);
    plain.ampClip (in.data(), ampExpected.data(), n, 1.0f, p, inverseP);
    // 190.546 is the grind preGain checked in GrindChannelTest, so the grind clipper sees the
    // levels it meets inside the channel.
    plain.grindClip (in.data(), grindExpected.data(), n, 190.546f);

    for (Isa isa : availableIsas())
    {
        // Every set this machine runs must also have clippers built into this test binary.
        ASSERT_NE (clippersFor (isa), nullptr) << nameOf (isa);
        const auto& t = *clippersFor (isa);
        std::vector<float> amp ((size_t) n), grind ((size_t) n);
        t.ampClip (in.data(), amp.data(), n, 1.0f, p, inverseP);
        t.grindClip (in.data(), grind.data(), n, 190.546f);

        EXPECT_LT (largestDifference (amp, ampExpected), 3e-7) << nameOf (isa);
        EXPECT_LT (largestDifference (grind, grindExpected), 1e-6) << nameOf (isa);

        // Where |u|^p + 1 rounds to 1 the clipper is exactly the identity, and far past the
        // knee exactly +-1: the shortcuts must not move those samples at all.
        for (int i = 0; i < n; ++i)
        {
            const float u = in[(size_t) i];
            if (std::abs (u) < 0.45f)
            {
                ASSERT_EQ (amp[(size_t) i], u) << nameOf (isa) << " at " << u;
            }
            if (std::abs (u) > 2.6f)
            {
                ASSERT_EQ (amp[(size_t) i], std::copysign (1.0f, u)) << nameOf (isa) << " at " << u;
            }
        }
    }
}

TEST (Kernels, LogarithmsAndPowersOfTen)
{
    std::vector<float> positive, exponents;
    // Inputs step geometrically by 1.0013 from 1e-9 to 1e4, giving even coverage on a log scale.
    for (float x = 1e-9f; x < 1e4f; x *= 1.0013f)
        positive.push_back (x);
    for (float x = -3.0f; x < 3.0f; x += 0.000371f)
        exponents.push_back (x);

    for (Isa isa : availableIsas())
    {
        const auto& t = vxb::kernels::tableFor (isa);
        std::vector<float> logs (positive.size()), powers (exponents.size());
        t.log10 (positive.data(), logs.data(), (int) positive.size());
        t.exp10 (exponents.data(), powers.data(), (int) exponents.size());

        double worstLog = 0.0, worstPower = 0.0;
        for (size_t i = 0; i < positive.size(); ++i)
            worstLog = std::max (worstLog, std::abs (logs[i] - std::log10 ((double) positive[i])));
        for (size_t i = 0; i < exponents.size(); ++i)
        {
            const double exact = std::pow (10.0, (double) exponents[i]);
            // The power error is relative to the exact value, while the log error above is
            // absolute.
            worstPower = std::max (worstPower, std::abs (powers[i] - exact) / exact);
        }
        // A level error of 2e-6 (in log10 units) is 4e-5 dB; a gain error of 3e-7 is 2.6e-6 dB.
        EXPECT_LT (worstLog, 2e-6) << nameOf (isa);
        EXPECT_LT (worstPower, 3e-7) << nameOf (isa);
    }
}

TEST (Kernels, RunsOnlyInstructionSetsThisProcessorHas)
{
    // bestIsa is what start-up detection found; the branches below rebuild the expected answer
    // from the compiler's CPU queries.
    const Isa best = vxb::kernels::bestIsa();
#if defined(__aarch64__)
    EXPECT_EQ (best, Isa::neon) << "every aarch64 processor has NEON";
#elif defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512dq"))
        EXPECT_EQ (best, vxb::kernels::fullWidthFma() ? Isa::avx512Wide : Isa::avx512) << "this processor has AVX-512 F, VL and DQ";
    else if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        EXPECT_EQ (best, Isa::avx2);
    else
        EXPECT_EQ (best, Isa::sse2);
#endif
    // avx512Wide ranks as avx512, so either width counts as the same level; the comparisons rely
    // on the enumerators' numeric order.
    const auto rank = [] (Isa isa) { return isa == Isa::avx512Wide ? (int) Isa::avx512 : (int) isa; };
    for (Isa isa : { Isa::plain, Isa::sse2, Isa::avx2, Isa::avx512, Isa::avx512Wide, Isa::neon })
        EXPECT_LE (rank (vxb::kernels::tableFor (isa).isa), rank (best));
    EXPECT_EQ (vxb::kernels::tableFor (Isa::plain).isa, Isa::plain);
    if (rank (best) == (int) Isa::avx512)
    {
        EXPECT_EQ (vxb::kernels::tableFor (Isa::avx512).isa, Isa::avx512);
        EXPECT_EQ (vxb::kernels::tableFor (Isa::avx512Wide).isa, Isa::avx512Wide) << "both widths run where AVX-512 does";
    }

    EXPECT_EQ (vxb::kernels::active().isa, best) << "the chain runs the best kernels unless told otherwise";
    // select returns the set that was active before and switches to the one asked for.
    EXPECT_EQ (vxb::kernels::select (Isa::plain), best);
    EXPECT_EQ (vxb::kernels::active().isa, Isa::plain);
#if defined(__aarch64__)
    const Isa foreign = Isa::avx512Wide;
#else
    const Isa foreign = Isa::neon;
#endif
    // A set from the other architecture family cannot run here, so select falls back to best; it
    // still returns the previously active plain.
    EXPECT_EQ (vxb::kernels::select (foreign), Isa::plain);
    EXPECT_EQ (vxb::kernels::active().isa, best) << "another family's kernels give this processor's best";
    if (rank (best) < (int) Isa::avx512)
    {
        // Only where AVX-512 is absent: a request above the processor also lands on best, and the
        // following select leaves best active.
        vxb::kernels::select (Isa::avx512);
        EXPECT_EQ (vxb::kernels::active().isa, best) << "asking for more than the processor has gives its best";
        vxb::kernels::select (best);
    }
}
