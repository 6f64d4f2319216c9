#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <optional>

namespace juce
{
class StandalonePluginHolder;
}

// What the pedal needs to know of the standalone application around it.
namespace gravelo::standalone
{
// The standalone application's plug-in holder, or null inside a plug-in host.
juce::StandalonePluginHolder* holder();

// True inside the standalone application: window dragging and the audio settings exist there only.
bool isRunning();

// Tests pretend to run in the standalone application, or in a plug-in host (nullopt: the truth).
void pretendRunningForTests (std::optional<bool> running);
} // namespace gravelo::standalone
