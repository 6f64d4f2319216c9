/*
 * Checks the processor's fixed identity (name, program count, MIDI flags, editor, tail), its
 * default buses and switches, and which input/output layouts it accepts, both as a plug-in in a
 * host and as a standalone app. The standalone case is simulated by registering an application
 * factory for the length of a scope.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// A disabled input set adds no input bus at all, leaving an output-only layout.
juce::AudioProcessor::BusesLayout layout (Set in, Set out)
{
    juce::AudioProcessor::BusesLayout l;
    if (! in.isDisabled())
        l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

// isStandaloneApp() is true while an application factory is registered.
struct ScopedStandalone
{
    ScopedStandalone()
    {
        // A factory that creates nothing is enough: only its presence is checked.
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    }
    // Clearing the factory ends the standalone mode for later checks.
    ~ScopedStandalone() { juce::JUCEApplicationBase::createInstance = nullptr; }
};

struct LayoutCase
{
    Set in, out;
    bool inHost, inStandalone;
};
} // namespace

TEST (PluginProcessor, IdentityAndPrograms)
{
    VextromBassProcessor proc;
    EXPECT_EQ (proc.getName(), "Gravelo");
    EXPECT_EQ (proc.getNumPrograms(), 6);
    EXPECT_FALSE (proc.acceptsMidi());
    EXPECT_FALSE (proc.producesMidi());
    EXPECT_FALSE (proc.isMidiEffect());
    EXPECT_TRUE (proc.hasEditor());
    EXPECT_EQ (proc.getTailLengthSeconds(), 0.0);
}

TEST (PluginProcessor, DefaultBusesAndSwitches)
{
    VextromBassProcessor proc;
    EXPECT_EQ (proc.getBusCount (true), 1);
    EXPECT_EQ (proc.getBusCount (false), 1);
    EXPECT_EQ (proc.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (proc.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (proc.getMainBusNumInputChannels(), 1);
    EXPECT_EQ (proc.getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE (proc.bypassed.load());
    EXPECT_FALSE (proc.tunerOn.load());
    EXPECT_TRUE (proc.tunerMutes.load());
    EXPECT_EQ (proc.uiScale, 1.0f);
}

TEST (PluginProcessor, BusLayoutRules)
{
    // The hosted and standalone answers only differ for stereo in to stereo out, accepted in a
    // host and refused standalone; mono in to mono or stereo out is accepted in both, and every
    // other layout is refused.
    const LayoutCase cases[] = {
        { Set::mono(), Set::stereo(), true, true },
        { Set::mono(), Set::mono(), true, true },
        { Set::stereo(), Set::stereo(), true, false },
        { Set::stereo(), Set::mono(), false, false },
        { Set::mono(), Set::create5point1(), false, false },
        { Set::createLCR(), Set::stereo(), false, false },
        { Set::disabled(), Set::stereo(), false, false },
        { Set::quadraphonic(), Set::quadraphonic(), false, false },
    };

    VextromBassProcessor proc;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in.getDescription() + " -> " + c.out.getDescription());
        EXPECT_EQ (proc.isBusesLayoutSupported (layout (c.in, c.out)), c.inHost);
        // Built inside the loop, so each iteration's host check runs after the previous scope has
        // cleared the factory.
        ScopedStandalone standalone;
        ASSERT_TRUE (juce::JUCEApplicationBase::isStandaloneApp());
        EXPECT_EQ (proc.isBusesLayoutSupported (layout (c.in, c.out)), c.inStandalone);
    }
    // Once the loop ends, the last scope is gone and standalone mode must be off again.
    EXPECT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
}
