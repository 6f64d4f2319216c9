#include "dsp/PitchDetector.h"
#include "dsp/TunerReadout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
void stepWithout (vxb::TunerReadout& readout, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        readout.step (std::nullopt);
}

// The same detection on as many ticks as it takes the read-out to count it as steady.
void stepSteady (vxb::TunerReadout& readout, float hz)
{
    for (int i = 0; i < vxb::TunerReadout::kSteadyDetections; ++i)
        readout.step (hz);
}

// A hard pluck: the string starts sharp by sharpCents and glides down to hz (a time constant of
// 90 ms), its harmonics dying away faster the higher they are, with a burst of noise at the attack.
std::vector<float> pluck (double fs, double hz, double seconds, double sharpCents)
{
    std::vector<float> x ((size_t) (fs * seconds));
    std::array<double, 13> phase {};
    juce::Random noise (5);
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = (double) i / fs;
        const double f = hz * std::pow (2.0, sharpCents * std::exp (-t / 0.09) / 1200.0);
        double v = 0.0;
        for (int k = 1; k <= 12; ++k)
        {
            phase[(size_t) k] += juce::MathConstants<double>::twoPi * f * k / fs;
            v += (k == 1 ? 0.6 : 1.0 / (k - 1)) * std::exp (-t * (0.8 + 1.5 * k)) * std::sin (phase[(size_t) k]);
        }
        const double burst = t < 0.008 ? (noise.nextDouble() * 2.0 - 1.0) * (1.0 - t / 0.008) : 0.0;
        x[i] = (float) (0.3 * std::min (1.0, t / 0.002) * v + 0.15 * burst);
    }
    return x;
}
} // namespace

TEST (TunerReadout, StartsIdle)
{
    vxb::TunerReadout readout;
    EXPECT_FALSE (readout.isHolding());
    EXPECT_TRUE (readout.noteName().isEmpty());
    stepWithout (readout, 3);
    EXPECT_FALSE (readout.isHolding());
}

// A note shows once three detections in a row lie within 6 cents: the median of those.
TEST (TunerReadout, ANoteShowsOnceTheEstimateIsSteady)
{
    vxb::TunerReadout readout;
    readout.step (41.2f);
    readout.step (41.3f); // 4.2 cents apart
    EXPECT_FALSE (readout.isHolding()) << "two detections are no proof yet";
    readout.step (41.6f); // 16.7 cents from the first: still moving
    EXPECT_FALSE (readout.isHolding());
    readout.step (41.55f);
    readout.step (41.5f); // 41.6, 41.55, 41.5 lie within 4.2 cents
    EXPECT_TRUE (readout.isHolding());
    EXPECT_EQ (readout.holdTicks(), 30);
    EXPECT_FLOAT_EQ (readout.hz(), 41.5f);
    EXPECT_EQ (readout.noteName(), "E");
    EXPECT_EQ (readout.octave(), 1);
    EXPECT_NEAR (readout.cents(), 12.42f, 0.05f); // 1200 log2 (41.5 / 41.2034)

    // A tick without a detection starts the count again.
    vxb::TunerReadout gap;
    gap.step (55.0f);
    gap.step (55.0f);
    gap.step (std::nullopt);
    gap.step (55.0f);
    EXPECT_FALSE (gap.isHolding());
}

TEST (TunerReadout, MedianOfTheLastFiveSteadyDetections)
{
    // A note drifting within a semitone: each new tick steady, the shown value the plain median
    // of the steady ones (different notes each time, so no smoothing).
    vxb::TunerReadout readout;
    for (const float f : { 100.0f, 100.2f, 100.3f })
        readout.step (f);
    EXPECT_FLOAT_EQ (readout.hz(), 100.3f) << "the first steady detection is the median of one";
    readout.step (100.4f);
    EXPECT_FLOAT_EQ (readout.hz(), 0.4f * 100.4f + 0.6f * 100.3f) << "two: the upper of the pair, smoothed (the same G2)";
}

TEST (TunerReadout, RepeatedNoteIsSmoothedNewNoteReplaces)
{
    vxb::TunerReadout readout;
    stepSteady (readout, 110.0f); // A2
    readout.step (110.3f);        // steady (4.7 cents): the median of the steady 110 and 110.3 is 110.3, still A2
    EXPECT_NEAR (readout.hz(), 0.4f * 110.3f + 0.6f * 110.0f, 1e-4f);
    EXPECT_EQ (readout.noteName(), "A");
    EXPECT_NEAR (readout.cents(), 1.89f, 0.05f); // 1200 log2 (110.12 / 110)

    // Another note: the read-out keeps the A until the new one is steady, then shows it at once.
    readout.step (147.0f);
    readout.step (147.0f);
    EXPECT_EQ (readout.noteName(), "A");
    readout.step (147.0f); // the steady ones are 110, 110.3, 147: the median stays near A
    readout.step (147.0f); // 110, 110.3, 147, 147: the upper middle, 147, a D3
    EXPECT_FLOAT_EQ (readout.hz(), 147.0f);
    EXPECT_EQ (readout.noteName(), "D");
    EXPECT_EQ (readout.octave(), 3);
}

TEST (TunerReadout, HoldRunsOutAfterThirtyTicks)
{
    vxb::TunerReadout readout;
    stepSteady (readout, 110.0f);
    stepWithout (readout, 29);
    EXPECT_TRUE (readout.isHolding());
    stepWithout (readout, 1);
    EXPECT_FALSE (readout.isHolding());
    EXPECT_EQ (readout.noteName(), "A"); // the values stay, only no longer held

    // The median starts afresh: a steady 100 Hz is not paired with the old 110 Hz, nor smoothed.
    stepSteady (readout, 100.0f);
    EXPECT_FLOAT_EQ (readout.hz(), 100.0f);
    EXPECT_EQ (readout.holdTicks(), 30);
}

TEST (TunerReadout, SteadyDetectionRestartsTheHold)
{
    vxb::TunerReadout readout;
    stepSteady (readout, 110.0f);
    stepWithout (readout, 20);
    stepSteady (readout, 110.0f);
    stepWithout (readout, 29);
    EXPECT_TRUE (readout.isHolding());

    // Unsteady detections keep the reading but do not restart its hold.
    readout.step (110.0f);
    readout.step (130.0f);
    EXPECT_FALSE (readout.isHolding());
}

TEST (TunerReadout, ResetReturnsToIdle)
{
    vxb::TunerReadout readout;
    stepSteady (readout, 110.0f);
    readout.reset();
    EXPECT_FALSE (readout.isHolding());

    stepSteady (readout, 109.0f); // neither the median nor the smoothing remembers the 110 Hz
    EXPECT_FLOAT_EQ (readout.hz(), 109.0f);
}

TEST (TunerReadout, NonsenseDetectionCountsAsNone)
{
    vxb::TunerReadout readout;
    stepSteady (readout, 110.0f);
    readout.step (std::numeric_limits<float>::quiet_NaN());
    readout.step (-5.0f);
    EXPECT_FLOAT_EQ (readout.hz(), 110.0f);
    EXPECT_EQ (readout.holdTicks(), 28);
}

// Hard plucks of the low B and low E strings, which start sharp enough to read as the next note
// for a moment: the read-out never shows a note but the one played, and shows that one within
// 0.7 s of the attack (the detector's window alone takes 0.34 s to fill).
TEST (TunerReadout, AHardPluckShowsOnlyItsOwnNote)
{
    constexpr double fs = 48000.0;
    constexpr int tick = 1584; // 33 ms
    const struct
    {
        double hz;
        const char* note;
        int octave;
    } strings[] = { { 30.87, "B", 0 }, { 41.20, "E", 1 } };

    for (const auto& string : strings)
        for (const double sharpCents : { 0.0, 120.0, 220.0 })
        {
            SCOPED_TRACE (juce::String (string.note) + juce::String (string.octave) + " plucked " + juce::String (sharpCents) + " cents sharp");
            vxb::PitchDetector detector;
            detector.prepare (fs);
            vxb::TunerReadout readout;

            auto signal = std::vector<float> ((size_t) (0.4 * fs), 0.0f);
            const auto note = pluck (fs, string.hz, 1.5, sharpCents);
            signal.insert (signal.end(), note.begin(), note.end());

            int firstShown = -1;
            for (int at = 0; at + tick <= (int) signal.size(); at += tick)
            {
                detector.push (signal.data() + at, tick);
                readout.step (detector.analyse());
                if (! readout.isHolding())
                    continue;
                ASSERT_EQ (readout.noteName(), string.note) << "at " << at / fs << " s: " << readout.hz() << " Hz";
                ASSERT_EQ (readout.octave(), string.octave) << "at " << at / fs << " s";
                if (firstShown < 0)
                    firstShown = at;
            }
            ASSERT_GE (firstShown, 0) << "never shown";
            EXPECT_LT ((firstShown + tick) / fs - 0.4, 0.7) << "shown only " << (firstShown + tick) / fs - 0.4 << " s after the attack";
        }
}

// What the pedal and gravelo-render --pitch-track print: the cents with one decimal.
TEST (TunerReadout, ReadsAgainstItsReferencePitch)
{
    const auto shown = [] (float referenceHz) {
        vxb::TunerReadout readout;
        readout.setReferenceHz (referenceHz);
        stepSteady (readout, 442.0f);
        return readout.noteName() + juce::String (readout.octave()) + " " + juce::String (readout.cents(), 1);
    };
    EXPECT_EQ (shown (442.0f), "A4 0.0");
    EXPECT_EQ (shown (440.0f), "A4 7.9");

    vxb::TunerReadout readout;
    EXPECT_EQ (readout.referenceHz(), 440.0f);
    readout.setReferenceHz (500.0f);
    EXPECT_EQ (readout.referenceHz(), 466.0f);
    readout.setReferenceHz (400.0f);
    EXPECT_EQ (readout.referenceHz(), 415.0f);
}
