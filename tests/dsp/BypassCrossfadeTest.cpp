/*
 * Tests the bypass crossfade with no chain in between. Between captureDry and mix the buffer still
 * holds the input, so "processed" is the input itself and "bypassed" is the input delayed by the
 * latency. The tests cover the held-bypass delay, the 5 ms fade length at several rates, a
 * mid-tone switch that moves no faster than the fade allows, and copyChannel handing one channel's
 * delay line to another. Buffers are cut into runs of different lengths, so the results must not
 * depend on block size.
 */
#include "dsp/BypassCrossfade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Runs two channels through the crossfade in runs of `run` samples, with no chain in between:
// what comes out is the fade from the input itself to the delayed input.
std::vector<std::vector<float>> runThrough (vxb::BypassCrossfade& fade, const std::vector<std::vector<float>>& in, int run,
                                            int switchAt = -1, bool switchTo = true)
{
    auto out = in;
    const int n = (int) in[0].size();
    for (int start = 0; start < n; start += run)
    {
        // The switch takes effect at the start of a run, before that run is captured.
        if (start == switchAt)
            fade.setBypassed (switchTo);
        const int len = std::min (run, n - start);
        float* chans[] = { out[0].data() + start, out[1].data() + start };
        fade.captureDry (chans, 2, len);
        fade.mix (chans, 2, len);
    }
    return out;
}

std::vector<std::vector<float>> twoTones (int n)
{
    std::vector<std::vector<float>> in (2, std::vector<float> ((size_t) n));
    for (int i = 0; i < n; ++i)
    {
        in[0][(size_t) i] = 0.5f * std::sin (0.021f * (float) i);
        in[1][(size_t) i] = -0.3f * std::sin (0.17f * (float) i + 1.0f);
    }
    return in;
}
} // namespace

TEST (BypassCrossfade, HeldBypassIsTheInputDelayedByTheLatencyPerChannel)
{
    for (int latency : { 0, 1, 4, 64 })
        for (int run : { 1, 7, 32 })
        {
            vxb::BypassCrossfade fade;
            fade.setBypassed (true);
            // setBypassed comes before prepare, and the next line wants the crossfade fully
            // bypassed at once, with no fade to run through.
            fade.prepare (48000, latency);
            ASSERT_TRUE (fade.isFullyBypassed());
            const auto in = twoTones (500);
            const auto out = runThrough (fade, in, run);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 500; ++i)
                    ASSERT_EQ (out[(size_t) ch][(size_t) i], i < latency ? 0.0f : in[(size_t) ch][(size_t) (i - latency)])
                        << "latency " << latency << ", run " << run << ", channel " << ch << ", sample " << i;
        }
}

TEST (BypassCrossfade, TheFadeLastsFiveMillisecondsBothWaysAtEveryRate)
{
    for (double fs : { 8000.0, 44100.0, 48000.0, 192000.0 })
    {
        vxb::BypassCrossfade fade;
        fade.prepare (fs, 4);
        // lround rounds halves away from zero: 44100 Hz gives 220.5 → 221 samples, 8000 Hz gives
        // 40 and 192000 Hz gives 960.
        const int expected = (int) std::lround (0.005 * fs);
        EXPECT_EQ (fade.fadeSamples(), expected) << fs;

        for (bool towardsDry : { true, false })
        {
            fade.setBypassed (towardsDry);
            int taken = 0;
            float one[1] = { 0.0f };
            float* chans[] = { one };
            // Runs one sample at a time until the target state is reached. The cap of ten fade
            // lengths makes a fade that never ends fail instead of looping.
            while (! (towardsDry ? fade.isFullyBypassed() : fade.isFullyProcessed()) && taken < 10 * expected)
            {
                fade.captureDry (chans, 1, 1);
                fade.mix (chans, 1, 1);
                ++taken;
            }
            // The fade to processed starts right after the fade to dry has ended, so both
            // directions are timed from a settled state.
            EXPECT_EQ (taken, expected) << fs << (towardsDry ? " to dry" : " to processed");
        }
    }
}

// The worst step between two samples while switching, against what the two signals do on their
// own: |y[n+1] - y[n]| <= max(|dw|, |dd|) + (|w| + |d|) / fadeSamples, since the share moves by
// 1 / fadeSamples per sample. A hard switch would jump by up to |w - d|.
TEST (BypassCrossfade, SwitchingASustainedToneStaysWithinTheSignalsOwnSlope)
{
    constexpr int n = 4000, latency = 4;
    for (bool towardsDry : { true, false })
        for (int run : { 1, 13, 32 })
        {
            vxb::BypassCrossfade fade;
            fade.setBypassed (! towardsDry);
            fade.prepare (48000, latency);
            auto in = twoTones (n);
            // The "processed" signal stands in as the input inverted: as far from dry as can be.
            std::vector<std::vector<float>> out (2, std::vector<float> (n));
            const int switchAt = 1001;
            for (int start = 0; start < n; start += run)
            {
                const int len = std::min (run, n - start);
                // setBypassed runs before the run holding sample 1001 is captured, so the switch
                // starts at that run's first sample. That is 1001 itself for runs of 1 and 13, and
                // 992 for runs of 32.
                if (start <= switchAt && switchAt < start + len)
                    fade.setBypassed (towardsDry);
                float* dry[] = { in[0].data() + start, in[1].data() + start };
                fade.captureDry (dry, 2, len);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < len; ++i)
                        out[(size_t) ch][(size_t) (start + i)] = -in[(size_t) ch][(size_t) (start + i)];
                float* chans[] = { out[0].data() + start, out[1].data() + start };
                fade.mix (chans, 2, len);
            }

            for (int ch = 0; ch < 2; ++ch)
            {
                const auto& x = in[(size_t) ch];
                float ownStep = 0.0f, peak = 0.0f;
                for (int i = 1; i < n; ++i)
                    ownStep = std::max (ownStep, std::abs (x[(size_t) i] - x[(size_t) i - 1]));
                for (float v : x)
                    peak = std::max (peak, std::abs (v));
                // For channel 0 the bound is about 0.5 × 0.021 ≈ 0.0105 of its own step plus 2 ×
                // 0.5 / 240 ≈ 0.0042, so about 0.015. A hard jump could be as large as 1.
                const float bound = ownStep + 2.0f * peak / (float) fade.fadeSamples() + 1e-6f;
                float worst = 0.0f;
                for (int i = latency + 1; i < n; ++i) // the delay line starts silent

                    worst = std::max (worst, std::abs (out[(size_t) ch][(size_t) i] - out[(size_t) ch][(size_t) i - 1]));
                EXPECT_LE (worst, bound) << (towardsDry ? "to dry" : "to processed") << ", run " << run << ", channel " << ch;
                EXPECT_GT (2.0f * peak, 5.0f * bound) << "a hard switch would break the bound";
            }
        }
}

TEST (BypassCrossfade, ACopiedChannelCarriesOnFromTheOthersDelayLine)
{
    vxb::BypassCrossfade fade;
    fade.setBypassed (true);
    fade.prepare (48000, 4);
    float a[6] = { 1, 2, 3, 4, 5, 6 }, b[6] = {};
    float* chans[] = { a, b };
    fade.captureDry (chans, 1, 6); // channel 1 not fed (shared sides)
    // With latency 4, outputs 6..8 are inputs 2..4, i.e. 3, 4 and 5. Channel 1 was never fed, so d
    // gets those values and not silence only if the delay line was copied.
    fade.copyChannel (0, 1);
    float c[3] = { 7, 8, 9 }, d[3] = { 7, 8, 9 };
    float* next[] = { c, d };
    fade.captureDry (next, 2, 3);
    fade.mix (next, 2, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (c[i], 3.0f + (float) i);
        EXPECT_EQ (d[i], 3.0f + (float) i);
    }
}
