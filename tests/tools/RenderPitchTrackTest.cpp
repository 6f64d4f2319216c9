// gravelo-render --pitch-track on a synthetic take of a five-string bass's open strings.
#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>

namespace
{
// One open string: its pitch, and the note letter and octave number the tracker is expected to
// print for it.
struct OpenString
{
    double hz;
    const char* note;
    int octave;
};

// Standard tuning, low B to G; frequencies from A4 = 440 Hz.
const OpenString kStrings[] = {
    { 440.0 * std::pow (2.0, (23 - 69) / 12.0), "B", 0 },
    { 440.0 * std::pow (2.0, (28 - 69) / 12.0), "E", 1 },
    { 440.0 * std::pow (2.0, (33 - 69) / 12.0), "A", 1 },
    { 440.0 * std::pow (2.0, (38 - 69) / 12.0), "D", 2 },
    { 440.0 * std::pow (2.0, (43 - 69) / 12.0), "G", 2 },
};

// The take's sample rate, shared by pluck and by the file written for the tool.
constexpr double kFs = 44100.0;
// Each string sounds for 1.6 s and is followed by 0.4 s of silence, so plucks start every 2 s.
constexpr double kNoteSeconds = 1.6, kGapSeconds = 0.4;

// A plucked note: eight harmonics, the upper ones dying faster, plus a short click of noise.
void pluck (juce::AudioBuffer<float>& take, int start, double hz, juce::Random& rng)
{
    // Writes exactly this many samples from START. The caller must size TAKE to hold start + 70560
    // samples.
    const int length = (int) (kNoteSeconds * kFs);
    for (int i = 0; i < length; ++i)
    {
        const double t = i / kFs;
        double x = 0.0;
        // Harmonic k has amplitude 1/k and decays at 0.8 + 0.6k per second: e^(-1.4t) for the
        // fundamental, e^(-5.6t) for the eighth. Its phase is offset by 0.3k radians.
        for (int k = 1; k <= 8; ++k)
            x += std::exp (-t * (0.8 + 0.6 * k)) / k * std::sin (2.0 * juce::MathConstants<double>::pi * k * hz * t + 0.3 * k);
        // The first 200 samples (about 4.5 ms at 44.1 kHz) get noise whose level falls linearly
        // from 0.2 to 0.
        if (i < 200)
            x += 0.2 * (rng.nextFloat() * 2.0f - 1.0f) * (1.0 - i / 200.0);
        // setSample overwrites, so notes must not overlap. The stride below keeps them apart.
        take.setSample (0, start + i, (float) (0.35 * x));
    }
}
} // namespace

TEST (RenderPitchTrack, NamesEachOpenStringWithinAFewCents)
{
    // stride = 2.0 × 44100 = 88200 samples, and five strings make 441000 samples (10 s).
    const int stride = (int) ((kNoteSeconds + kGapSeconds) * kFs);
    juce::AudioBuffer<float> take (1, stride * (int) std::size (kStrings));
    // pluck writes only the note spans, so the gaps read as silence only after this clear.
    take.clear();
    // A fixed seed gives the same pick noise every run, so a failure repeats.
    juce::Random rng (42);
    for (int s = 0; s < (int) std::size (kStrings); ++s)
        pluck (take, s * stride, kStrings[s].hz, rng);

    // The temporary file is deleted when the test ends.
    juce::TemporaryFile wavFile (".wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (wavFile.getFile().createOutputStream().release(), kFs, 1, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (take, 0, take.getNumSamples());
    }

    // Only stdout is piped back. stderr is not redirected, so the tool's messages land in the test
    // log.
    const juce::String cmd = juce::String ("'") + GRAVELO_RENDER_PATH + "' --pitch-track --in '" + wavFile.getFile().getFullPathName() + "'";
    FILE* pipe = popen (cmd.toRawUTF8(), "r");
    ASSERT_NE (pipe, nullptr);
    juce::String csv;
    char line[256];
    // fgets returns at most 255 characters per call. A longer line arrives in pieces, but each
    // piece is appended, so csv stays whole.
    while (std::fgets (line, sizeof (line), pipe) != nullptr)
        csv << line;
    // pclose gives the wait status, which is 0 only when the tool exited with code 0.
    ASSERT_EQ (pclose (pipe), 0);

    // trimEnd drops the final newline, so there is no empty last row.
    auto lines = juce::StringArray::fromLines (csv.trimEnd());
    ASSERT_GT (lines.size(), 100);
    EXPECT_EQ (lines[0], "time_s,hz,note,octave,cents,holding");

    // Look at the settled middle of every note: from 0.5 s after the pluck to 1.4 s.
    for (int s = 0; s < (int) std::size (kStrings); ++s)
    {
        const auto& str = kStrings[s];
        SCOPED_TRACE (juce::String (str.note) + juce::String (str.octave));
        // For s = 2 (the A string), from = 4.5 s and to = 5.4 s. This skips the noisy attack and
        // the quiet tail.
        const double from = s * (kNoteSeconds + kGapSeconds) + 0.5, to = s * (kNoteSeconds + kGapSeconds) + 1.4;
        int ticks = 0;
        for (int i = 1; i < lines.size(); ++i)
        {
            auto f = juce::StringArray::fromTokens (lines[i], ",", "");
            // Every row, even one outside the window, must have six fields.
            ASSERT_EQ (f.size(), 6) << lines[i];
            const double time = f[0].getDoubleValue();
            if (time < from || time > to)
                continue;
            ++ticks;
            EXPECT_EQ (f[2], str.note) << lines[i];
            EXPECT_EQ (f[3].getIntValue(), str.octave) << lines[i];
            EXPECT_NEAR (f[4].getDoubleValue(), 0.0, 3.0) << lines[i];
            // The tolerance is 0.2% of the string's pitch: about ±0.11 Hz for A1 at 55 Hz.
            EXPECT_NEAR (f[1].getDoubleValue(), str.hz, str.hz * 0.002) << lines[i];
            EXPECT_EQ (f[5], "1");
        }
        // At least 25 readings must fall in the 0.9 s window.
        EXPECT_GE (ticks, 25);
    }
}

// The A string tuned to A4 = 442 Hz (55.25 Hz): A1 and no cents against A4 = 442, 7.9 cents
// sharp against 440.
TEST (RenderPitchTrack, ReadsAgainstTheTunerReference)
{
    juce::AudioBuffer<float> take (1, (int) (2.0 * kFs));
    take.clear();
    juce::Random rng (9);
    // 442 / 8 = 55.25 Hz, three octaves below A4 = 442.
    pluck (take, 0, 442.0 / 8.0, rng);
    juce::TemporaryFile wavFile (".wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (wavFile.getFile().createOutputStream().release(), kFs, 1, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (take, 0, take.getNumSamples());
    }

    for (const auto& [reference, cents] : { std::pair { "442", 0.0 }, { "440", 7.9 } })
    {
        SCOPED_TRACE (juce::String ("A4 = ") + reference);
        const juce::String cmd = juce::String ("'") + GRAVELO_RENDER_PATH + "' --pitch-track --tuner-reference " + reference + " --in '"
            + wavFile.getFile().getFullPathName() + "'";
        FILE* pipe = popen (cmd.toRawUTF8(), "r");
        ASSERT_NE (pipe, nullptr);
        juce::String csv;
        char line[256];
        while (std::fgets (line, sizeof (line), pipe) != nullptr)
            csv << line;
        ASSERT_EQ (pclose (pipe), 0);

        int ticks = 0;
        double worst = 0.0;
        for (const auto& row : juce::StringArray::fromLines (csv.trimEnd()))
        {
            const auto f = juce::StringArray::fromTokens (row, ",", "");
            // The header row has six fields, but "time_s" parses as 0, so the time window drops it
            // along with the attack and the tail.
            if (f.size() != 6 || f[0].getDoubleValue() < 0.5 || f[0].getDoubleValue() > 1.4)
                continue;
            ++ticks;
            EXPECT_EQ (f[2] + f[3], "A1") << row;
            worst = std::max (worst, std::abs (f[4].getDoubleValue() - cents));
        }
        std::cout << "[ measured ] 55.25 Hz at A4 = " << reference << ": cents within " << worst << " of " << cents << "\n";
        EXPECT_GE (ticks, 25);
        // 0.15 allows for the tool rounding cents to tenths.
        EXPECT_LE (worst, 0.15); // the read-out prints tenths
    }
}
