#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/Parameters.h"

#include <memory>
#include <ostream>

namespace gravelo::host
{
enum class Format
{
    vst3,
    lv2
};

const char* formatName (Format format);
Format otherFormat (Format format);
inline std::ostream& operator<< (std::ostream& out, Format format) { return out << formatName (format); }

// One instance of the built plug-in and the format object that loaded it (declared first, so it
// outlives the instance).
struct HostedPlugin
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error; // why loading failed
};

// Loads the bundle this build produced, by path (VST3) or by URI from a scratch .lv2 folder (LV2);
// never a copy installed on the system.
HostedPlugin loadGravelo (Format format, double sampleRate = 48000.0, int blockSize = 512);

// The bundle of an installed LV2 copy of the plug-in that the LV2 host would find instead of the
// build, or a non-existent file when there is none.
juce::File findInstalledLv2Copy();

// The ID a host gives one of the plug-in's parameters (what automation is saved under).
juce::String hostParameterId (Format format, const char* paramId);

// The plug-in's own parameters as the host lists them, in the table's order (empty when one is
// missing). The host or the format wrapper may add others (bypass, the VST3 program list).
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance);

// The host's parameter for one of the plug-in's parameter IDs.
juce::AudioProcessorParameter& hostParameter (juce::AudioPluginInstance& instance, const char* paramId);
const params::ParamInfo& specOf (const char* paramId);

float toNormalised (const params::ParamInfo& info, float plainValue);
float toPlain (const params::ParamInfo& info, float normalisedValue);

// Sets a parameter the way automation from the host does, in the parameter's own units.
void setPlainValue (juce::AudioPluginInstance& instance, const char* paramId, float plainValue);
float plainValueOf (juce::AudioPluginInstance& instance, const char* paramId);
} // namespace gravelo::host
