#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Finding and opening the user manual: the installed copy when there is one, else the
// maker's on-line manual.
namespace gravelo::ui
{
// Where an installed manual may be, most specific first. On Linux that is
// <prefix>/share/doc/gravelo/manual.html for every folder above the running program (the
// application or the plug-in's shared library, so system and bundle installs are both found),
// then the same below ~/.local for user installs.
juce::Array<juce::File> manualLocations (const juce::File& runningBinary, const juce::File& home);

// The locations for this process.
juce::Array<juce::File> installedManualLocations();

// How the manual reaches the desktop; tests replace both so nothing is launched. Each says
// whether a program to show it could be started.
struct DesktopLauncher
{
    std::function<bool (const juce::File&)> openFile;
    std::function<bool (const juce::URL&)> openWebPage;
};

DesktopLauncher systemLauncher();

juce::URL onlineManual();

// Where the manual is: the first location that holds a regular file (a folder of that name
// does not count), or the on-line manual's address when none does.
juce::String whereTheManualIs (const juce::Array<juce::File>& locations);

// Opens the manual there. False when no program could be started to show it (no browser, no
// xdg-open): then only its place can be given.
bool openManual (const juce::Array<juce::File>& locations, const DesktopLauncher&);
} // namespace gravelo::ui
