#include "HostAudio.h"
#include "HostFixture.h"
#include "HostState.h"

using namespace gravelo::host;

namespace
{
// A factory preset other than the first, chosen by name: JUCE's LV2 host lists presets in lilv's
// order, not the plug-in's.
constexpr const char* kProgramName = "Big Grind";
constexpr int kProgramIndex = 2;
// Two of its values that the tweaks below leave alone.
const std::pair<const char*, float> kProgramValues[] = { { "grind", 7.05f }, { "scoop", 10.0f } };

// Values on each parameter's step, away from every factory preset's.
const std::pair<const char*, float> kTweaks[] = {
    { "comp", 3.3f },
    { "ampBass", 1.2f },
    { "ampTreble", 9.1f },
    { "cab", 1.0f },
    { "grindOn", 0.0f },
    { "input", -3.5f },
    { "output", 6.0f },
};

juce::MemoryBlock savedState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

// A program, then some knobs: the state then names a preset and differs from it.
void chooseProgramAndTweak (juce::AudioPluginInstance& instance)
{
    int program = -1;
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        if (instance.getProgramName (i) == kProgramName)
            program = i;
    ASSERT_GE (program, 0) << "the host lists no program \"" << kProgramName << "\"";

    instance.setCurrentProgram (program);
    settle (instance);
    for (const auto& [id, value] : kTweaks)
        setPlainValue (instance, id, value);
    settle (instance);
}

// The host shows the values the processor's block holds.
void expectHostShows (juce::AudioPluginInstance& instance, const juce::MemoryBlock& processorState)
{
    auto xml = processorXml (processorState);
    ASSERT_NE (xml, nullptr);
    for (const auto& info : gravelo::params::kParams)
    {
        const auto stored = paramValueIn (*xml, info.id);
        ASSERT_TRUE (stored.has_value()) << info.id;
        EXPECT_NEAR (plainValueOf (instance, info.id), *stored, 1.0e-3) << info.id;
    }
}
} // namespace

class HostState : public HostedGravelo
{
};

TEST_P (HostState, CarriesProgramAndParametersToTheProcessor)
{
    ASSERT_NO_FATAL_FAILURE (chooseProgramAndTweak (plugin()));

    const auto processorState = processorStateIn (GetParam(), savedState (plugin()));
    ASSERT_TRUE (processorState.has_value());
    auto xml = processorXml (*processorState);
    ASSERT_NE (xml, nullptr) << "not a binary-XML state block";
    EXPECT_TRUE (xml->hasTagName ("STATE"));
    EXPECT_EQ (xml->getIntAttribute ("factoryPreset", -1), kProgramIndex);
    for (const auto& [id, value] : kProgramValues)
        EXPECT_NEAR (paramValueIn (*xml, id).value_or (-1.0), value, 1.0e-4) << id;
    for (const auto& [id, value] : kTweaks)
    {
        const auto stored = paramValueIn (*xml, id);
        ASSERT_TRUE (stored.has_value()) << id;
        EXPECT_NEAR (*stored, value, 1.0e-4) << id;
    }
}

TEST_P (HostState, RestoredStateSavesTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE (chooseProgramAndTweak (plugin()));
    const auto saved = savedState (plugin());
    const auto processorState = processorStateIn (GetParam(), saved);
    ASSERT_TRUE (processorState.has_value());

    auto second = loadGravelo (GetParam());
    ASSERT_NE (second.instance, nullptr) << second.error;
    second.instance->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    settle (*second.instance);

    EXPECT_EQ (savedState (*second.instance), saved);
    expectHostShows (*second.instance, *processorState);
}

// A host restores a project before it plays it: the first block already sounds like the project.
// (JUCE's LV2 wrapper prepares the processor when the host instantiates it, so the state always
// arrives after prepareToPlay there.)
TEST_P (HostState, RestoredSettingsApplyFromTheFirstBlock)
{
    // The default output trim (0 dB) is 24 dB louder: a glide from it more than doubles the peak.
    constexpr float kLouderThanSettled = 1.5f;
    setPlainValue (plugin(), "output", -24.0f);
    settle (plugin());
    const auto saved = savedState (plugin());

    auto second = loadGravelo (GetParam());
    ASSERT_NE (second.instance, nullptr) << second.error;
    second.instance->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    prepare (*second.instance, 48000.0, 512);

    const auto first = runSignal (*second.instance, 48000.0, 4800, { 512 });
    const auto settled = runSignal (*second.instance, 48000.0, 4800, { 512 }); // the same 100 ms again
    ASSERT_GT (settled.peak, 0.0f);
    EXPECT_LT (first.peak, kLouderThanSettled * settled.peak)
        << "the first 100 ms glide from the default settings to the restored ones";
}

// The processor's own block carried into a state the other format's host saved (see HostState.h).
TEST_P (HostState, RestoresInTheOtherFormat)
{
    ASSERT_NO_FATAL_FAILURE (chooseProgramAndTweak (plugin()));
    const auto processorState = processorStateIn (GetParam(), savedState (plugin()));
    ASSERT_TRUE (processorState.has_value());

    const auto target = otherFormat (GetParam());
    auto other = loadGravelo (target);
    ASSERT_NE (other.instance, nullptr) << other.error;
    const auto carried = withProcessorState (target, savedState (*other.instance), *processorState);
    ASSERT_TRUE (carried.has_value());

    other.instance->setStateInformation (carried->getData(), static_cast<int> (carried->getSize()));
    settle (*other.instance);

    expectHostShows (*other.instance, *processorState);
    EXPECT_EQ (processorStateIn (target, savedState (*other.instance)), processorState)
        << "the processor's block changed on its way through the other format";
}

GRAVELO_FOR_EACH_FORMAT (HostState);
