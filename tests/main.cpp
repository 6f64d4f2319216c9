#include <juce_events/juce_events.h>

#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Tests never touch the real home: presets and settings go to a scratch folder.
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("gravelo-test-home-" + juce::String (juce::Time::currentTimeMillis())
                                   + "-" + juce::String (juce::Random::getSystemRandom().nextInt()));
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    testsupport::PrivateDisplay display; // before JUCE looks for one
    int result = 0;
    {
        // The parameter tree starts a timer: a message manager must exist.
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
