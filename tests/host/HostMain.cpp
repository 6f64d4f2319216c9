#include "HostFixture.h"
#include "support/ScratchHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
bool displayGiven = false;
}

bool gravelo::host::hasDisplay()
{
    return displayGiven;
}

int main (int argc, char** argv)
{
    // Without DISPLAY, JUCE (the host's copy and the one in the plug-in) tries ":0.0", which on a
    // test machine may be another check's Xvfb: when that one exits, the X connection breaks and
    // takes this process with it. A display no server has keeps a run without X really without.
    const char* display = std::getenv ("DISPLAY");
    displayGiven = display != nullptr && *display != 0;
    if (! displayGiven)
        setenv ("DISPLAY", ":65000", 1);

    // A scratch home: the plug-in's presets and settings stay out of the real one, and the LV2
    // host finds the built bundle through this home's .lv2 folder (see HostedPlugin.cpp).
    const testsupport::ScratchHome home ("gravelo-host-home");

    // Behave like a host application: JUCE then sets Xlib up for several threads and installs its
    // X error handlers (a bare Xvfb has no window manager, so some window properties fail).
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    int result = 0;
    {
        // This thread is the host's message thread.
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
