/*
 * Checks audioChannelLimits, which takes an optional pair of configured channel counts and a
 * processor pointer and returns the most inputs and outputs. BusOnly is a bare processor whose
 * only trait is its main bus layout, so each case shows one direction at a time. Where a main bus
 * exists its channel count is expected; where it does not, the configuration's count is kept.
 * Negative counts or no configuration with no buses come out as zero.
 */
#include "gui/panels/AudioChannelLimits.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using gravelo::ui::audioChannelLimits;
using gravelo::ui::ChannelLimits;

namespace
{
// A processor with the given main buses (an empty set: no bus) and nothing else.
struct BusOnly : juce::AudioProcessor
{
    // Hands the bus properties built by buses to the AudioProcessor base, so the layout is fixed
    // at construction.
    BusOnly (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out) : AudioProcessor (buses (in, out)) {}

    // A disabled channel set, as the default-constructed one passed as {} is, adds no bus, so each
    // direction can be left out on its own.
    static BusesProperties buses (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        BusesProperties b;
        if (! in.isDisabled())
            b = b.withInput ("In", in);
        if (! out.isDisabled())
            b = b.withOutput ("Out", out);
        return b;
    }

    // The overrides below only fill in the pure virtual interface; the tests read none of them.
    const juce::String getName() const override { return "bus only"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

TEST (AudioChannelLimits, MainBusesOverrideTheFirstConfigurationPerDirection)
{
    VextromBassProcessor pedal; // mono in, stereo out
    BusOnly outputOnly ({}, juce::AudioChannelSet::create5point1());
    BusOnly inputOnly (juce::AudioChannelSet::stereo(), {});
    BusOnly none ({}, {});

    const struct
    {
        const char* what;
        std::optional<ChannelLimits> config;
        juce::AudioProcessor* proc;
        ChannelLimits expected;
    } cases[] = {
        { "pedal, no configuration", std::nullopt, &pedal, { 1, 2 } },
        { "pedal over a configuration", ChannelLimits { 8, 8 }, &pedal, { 1, 2 } },
        { "no input bus keeps the configuration's inputs", ChannelLimits { 4, 4 }, &outputOnly, { 4, 6 } },
        { "no output bus keeps the configuration's outputs", ChannelLimits { 4, 4 }, &inputOnly, { 2, 4 } },
        { "no buses, negative counts", ChannelLimits { -1, -3 }, &none, { 0, 0 } },
        { "nothing at all", std::nullopt, nullptr, { 0, 0 } },
    };

    // For example, outputOnly with {4, 4} has no input bus, so it keeps 4 inputs, while its 5.1
    // output bus gives 6 outputs.
    for (auto& c : cases)
    {
        const auto limits = audioChannelLimits (c.config, c.proc);
        EXPECT_EQ (limits.maxInputs, c.expected.maxInputs) << c.what;
        EXPECT_EQ (limits.maxOutputs, c.expected.maxOutputs) << c.what;
    }
}
