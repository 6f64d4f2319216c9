#pragma once

#include "gui/panels/AudioChannelLimits.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <optional>

namespace gravelo::ui
{
// What the audio panel is built from: the device manager, the channel limits for its selector
// and the input-mute value (null when the processor cannot feed its output back into its input).
struct AudioSetup
{
    juce::AudioDeviceManager* devices = nullptr;
    ChannelLimits limits;
    juce::Value* muteInput = nullptr;
};

// The standalone application's audio set-up, or nothing in a plug-in host.
std::optional<AudioSetup> standaloneAudioSetup();
} // namespace gravelo::ui
