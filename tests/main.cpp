#include <juce_events/juce_events.h>

#include "support/PrivateDisplay.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Tests never touch the real home: presets and settings go to a scratch folder.
    const testsupport::ScratchHome home ("gravelo-test-home");

    testsupport::PrivateDisplay display; // before JUCE looks for one
    int result = 0;
    {
        // The parameter tree starts a timer: a message manager must exist.
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
