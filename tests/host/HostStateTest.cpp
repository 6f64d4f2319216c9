#include "HostAudio.h"
#include "HostFixture.h"
#include "HostState.h"

using namespace gravelo::host;

namespace
{
constexpr int kProgram = 2; // a factory preset other than the first

// Values on each parameter's step, away from every factory preset's.
const std::pair<const char*, float> kTweaks[] = {
    { "comp", 3.3f }, { "ampBass", 1.2f }, { "ampTreble", 9.1f }, { "cab", 1.0f },
    { "grindOn", 0.0f }, { "input", -3.5f }, { "output", 6.0f },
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
    instance.setCurrentProgram (kProgram);
    settle (instance);
    for (const auto& [id, value] : kTweaks)
        setPlainValue (instance, id, value);
    settle (instance);
}

void expectSameParameterValues (juce::AudioPluginInstance& restored, juce::AudioPluginInstance& original)
{
    for (const auto& spec : gravelo::params::kSpecs)
        EXPECT_NEAR (plainValueOf (restored, spec.id), plainValueOf (original, spec.id), 1.0e-3f) << spec.id;
}
} // namespace

class HostState : public HostedGravelo
{
};

TEST_P (HostState, CarriesProgramAndParametersToTheProcessor)
{
    chooseProgramAndTweak (plugin());

    const auto processorState = processorStateIn (GetParam(), savedState (plugin()));
    ASSERT_TRUE (processorState.has_value());
    auto xml = processorXml (*processorState);
    ASSERT_NE (xml, nullptr) << "not a binary-XML state block";
    EXPECT_TRUE (xml->hasTagName ("STATE"));
    EXPECT_EQ (xml->getIntAttribute ("factoryPreset", -1), kProgram);
    for (const auto& [id, value] : kTweaks)
    {
        const auto stored = paramValueIn (*xml, id);
        ASSERT_TRUE (stored.has_value()) << id;
        EXPECT_NEAR (*stored, value, 1.0e-4) << id;
    }
}

TEST_P (HostState, RestoredStateSavesTheSameBytes)
{
    chooseProgramAndTweak (plugin());
    const auto saved = savedState (plugin());

    auto second = loadGravelo (GetParam());
    ASSERT_NE (second.instance, nullptr) << second.error;
    second.instance->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    settle (*second.instance);

    EXPECT_EQ (savedState (*second.instance), saved);
    expectSameParameterValues (*second.instance, plugin());
}

// The processor's own block carried into a state the other format's host saved (see HostState.h).
TEST_P (HostState, RestoresInTheOtherFormat)
{
    chooseProgramAndTweak (plugin());
    const auto processorState = processorStateIn (GetParam(), savedState (plugin()));
    ASSERT_TRUE (processorState.has_value());

    const auto target = otherFormat (GetParam());
    auto other = loadGravelo (target);
    ASSERT_NE (other.instance, nullptr) << other.error;
    const auto carried = withProcessorState (target, savedState (*other.instance), *processorState);
    ASSERT_TRUE (carried.has_value());

    other.instance->setStateInformation (carried->getData(), static_cast<int> (carried->getSize()));
    settle (*other.instance);

    expectSameParameterValues (*other.instance, plugin());
    EXPECT_EQ (processorStateIn (target, savedState (*other.instance)), processorState)
        << "the processor's block changed on its way through the other format";
}

GRAVELO_FOR_EACH_FORMAT (HostState);
