#pragma once

#include <juce_core/juce_core.h>

namespace gravelo::standalone
{
// What the standalone application was asked to do on its command line.
struct LaunchOptions
{
    bool headless = false;    // --headless: no window, no display needed
    bool help = false;        // --help, -h
    bool unmuteInput = false; // --unmute-input: hear the input from the start
    juce::String preset;      // --preset NAME: the preset to start with
    juce::String error;       // one line for a command line that makes no sense; empty when fine
};

LaunchOptions parseLaunchOptions (const juce::StringArray& arguments);

// What --help prints.
juce::String launchUsage();
} // namespace gravelo::standalone
