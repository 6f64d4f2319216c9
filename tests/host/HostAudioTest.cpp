/*
 * Loads the plug-in as VST3 and LV2 at six sample rates and runs the test signal through it under
 * three settings and several block sizes, checking each run's scan for non-finite or subnormal
 * samples, a peak past kBoundedPeak, any left/right difference and, where the setting should
 * sound, a peak too quiet. Each run first resets every parameter to its default, then sets the
 * listed ones, then restarts the instance at the new block size. A separate test compares every
 * output of each accepted layout, sample for sample, with the mono-in, stereo-out output.
 */
#include "HostAudio.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace gravelo::host;

namespace
{
// runLength() is the rate times this, truncated: 0.1 s at 22050 Hz gives 2205 samples.
constexpr double kSecondsPerRun = 0.1;
constexpr float kAudiblePeak = 0.05f; // the default pedal passes the note through

struct Setting
{
    const char* name;
    std::vector<std::pair<const char*, float>> values; // the rest at their defaults
    // When false, expectClean checks only the upper bound, since "everything down" may be nearly
    // silent.
    bool audible;
};

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> all {
        { "defaults", {}, true },
        { "everything up",
          { { "comp", 10.0f }, { "ampDrive", 10.0f }, { "ampPresence", 10.0f }, { "ampBass", 10.0f }, { "ampTreble", 10.0f }, { "grind", 10.0f }, { "scoop", 10.0f }, { "cab", 1.0f }, { "input", 24.0f }, { "output", 12.0f } },
          true },
        { "everything down",
          { { "comp", 0.0f }, { "ampDrive", 0.0f }, { "ampPresence", 0.0f }, { "ampBass", 0.0f }, { "ampTreble", 0.0f }, { "grind", 0.0f }, { "scoop", 0.0f }, { "grindOn", 0.0f }, { "input", -24.0f }, { "output", -24.0f } },
          false },
    };
    return all;
}

void apply (juce::AudioPluginInstance& instance, const Setting& setting)
{
    // Defaults first, so values from the previous setting on the same instance never carry over.
    for (const auto& info : gravelo::params::kParams)
        setPlainValue (instance, info.id, info.defaultValue);
    for (const auto& [id, value] : setting.values)
        setPlainValue (instance, id, value);
}

void expectClean (const OutputScan& scan, bool audible)
{
    EXPECT_EQ (scan.nonFinite, 0) << "NaN or infinite samples";
    EXPECT_EQ (scan.subnormal, 0) << "subnormal samples";
    EXPECT_LT (scan.peak, kBoundedPeak);
    // Exact equality: channel 0 is the only input, so any difference came from processing.
    EXPECT_EQ (scan.maxSideDifference, 0.0f) << "a mono input must give identical left and right outputs";
    if (audible)
    {
        EXPECT_GT (scan.peak, kAudiblePeak);
    }
}
} // namespace

class HostAudio : public ::testing::TestWithParam<std::tuple<Format, double>>
{
protected:
    void SetUp() override
    {
        hosted = loadGravelo (format(), rate(), 512);
        ASSERT_NE (hosted.instance, nullptr) << hosted.error;
        ASSERT_EQ (ownParameters (*hosted.instance).size(), static_cast<int> (gravelo::params::kParams.size()));
    }

    Format format() const { return std::get<0> (GetParam()); }
    double rate() const { return std::get<1> (GetParam()); }
    long runLength() const { return static_cast<long> (rate() * kSecondsPerRun); }
    juce::AudioPluginInstance& plugin() { return *hosted.instance; }

    HostedPlugin hosted;
};

TEST_P (HostAudio, EveryBlockSizeGivesCleanBoundedOutput)
{
    for (const auto& setting : settings())
    {
        apply (plugin(), setting);
        // From single-sample blocks up to 4096; prepare runs for each size, as a host would before
        // changing block size.
        for (int blockSize : { 1, 16, 250, 512, 4096 })
        {
            SCOPED_TRACE (juce::String (setting.name) + ", blocks of " + juce::String (blockSize));
            prepare (plugin(), rate(), blockSize);
            // Each run uses a fresh TestSignal, so every block size sees the same signal from its
            // start.
            expectClean (runSignal (plugin(), rate(), runLength(), { blockSize }), setting.audible);
        }
    }
}

TEST_P (HostAudio, BlocksShorterThanAnnouncedGiveCleanOutput)
{
    prepare (plugin(), rate(), 512);
    // Prepared for 512, then fed the cycled sizes, none above 512: 512, 100, 1, 37 and so on until
    // runLength() samples are done.
    expectClean (runSignal (plugin(), rate(), runLength(), { 512, 100, 1, 37, 511, 16, 250 }), true);
}

INSTANTIATE_TEST_SUITE_P (Rates, HostAudio,
                          ::testing::Combine (::testing::Values (Format::vst3, Format::lv2),
                                              ::testing::Values (22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0)),
                          [] (const auto& test) {
                              // The rate is cast to int, so 22050.0 gives a name ending "_22050".
                              return std::string (formatName (std::get<0> (test.param))) + "_"
                                  + std::to_string (static_cast<int> (std::get<1> (test.param)));
                          });

// Every layout the plug-in accepts gives the chain's sound on every output it has: one output
// carries what the left of a stereo output carries, and two identical inputs sound as one.
// (An LV2's ports are fixed by its bundle: its host may offer only the default layout.)
TEST (HostLayouts, EveryAcceptedLayoutSoundsOnEveryOutput)
{
    constexpr int kBlock = 256, kBlocks = 40;
    // Returns false if loading fails, the layout is refused, or the channel counts after prepare
    // differ from those asked for.
    const auto run = [] (Format format, int numIn, int numOut, std::vector<float>* left, std::vector<float>* right) {
        auto hosted = loadGravelo (format, 48000.0, kBlock);
        if (hosted.instance == nullptr)
            return false;
        auto& instance = *hosted.instance;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (numIn == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        layout.outputBuses.add (numOut == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        if (! instance.setBusesLayout (layout))
            return false;
        prepare (instance, 48000.0, kBlock);
        if (instance.getTotalNumInputChannels() != numIn || instance.getTotalNumOutputChannels() != numOut)
            return false;

        TestSignal signal (48000.0, kBlock * kBlocks);
        // Two channels whenever either side is stereo; for mono in, stereo out, fill leaves junk
        // in channel 1 that the plug-in must overwrite.
        juce::AudioBuffer<float> buffer (std::max (numIn, numOut), kBlock);
        juce::MidiBuffer midi;
        for (int b = 0; b < kBlocks; ++b)
        {
            signal.fill (buffer, kBlock);
            if (numIn == 2)
                buffer.copyFrom (1, 0, buffer, 0, 0, kBlock);
            instance.processBlock (buffer, midi);
            left->insert (left->end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
            if (numOut == 2)
                right->insert (right->end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + kBlock);
        }
        return true;
    };

    for (const auto format : { Format::vst3, Format::lv2 })
    {
        std::vector<float> reference, referenceRight;
        ASSERT_TRUE (run (format, 1, 2, &reference, &referenceRight)) << format << ": mono in, stereo out";
        // The reference must be audible, or the equality checks below could pass on silence.
        ASSERT_GT (*std::max_element (reference.begin(), reference.end()), 0.05f) << format;
        // Mono in, stereo out must give identical left and right outputs.
        ASSERT_EQ (reference, referenceRight) << format;

        for (const auto& [numIn, numOut] : { std::pair { 1, 1 }, std::pair { 2, 2 } })
        {
            SCOPED_TRACE (juce::String (formatName (format)) + ", " + juce::String (numIn) + " in, " + juce::String (numOut) + " out");
            std::vector<float> left, right;
            if (! run (format, numIn, numOut, &left, &right))
            {
                // A refused layout is accepted only for LV2.
                EXPECT_EQ (format, Format::lv2) << "the VST3 takes every layout the processor accepts";
                continue;
            }
            EXPECT_EQ (left, reference);
            if (numOut == 2)
            {
                EXPECT_EQ (right, reference);
            }
        }
    }
}
