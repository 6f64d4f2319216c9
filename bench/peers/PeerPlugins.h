#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loading the plug-ins of the comparison through JUCE's own hosting: the Gravelo bundles this
// build produced and guitarix's amplifier as Debian installs it.
namespace gravelo::peers
{
struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginFormat> format; // declared first: outlives the instance
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;
};

// Must run before any LV2 format object exists: JUCE's LV2 host reads its search folders
// (~/.lv2 among them) once, so HOME is pointed at a scratch folder holding a link to the build.
juce::String exposeBuiltLv2Bundle (const juce::File& scratchHome);

LoadedPlugin loadLv2 (const juce::String& uri, double sampleRate, int blockSize);
LoadedPlugin loadVst3 (const juce::String& bundlePath, double sampleRate, int blockSize);

// Sets a parameter by its name as the plug-in reports it, in the parameter's own units for a
// two-state switch (0 or 1). False when no parameter has that name.
bool setSwitch (juce::AudioPluginInstance& instance, const juce::String& name, bool on);
} // namespace gravelo::peers
