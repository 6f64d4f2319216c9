#include "gui/panels/AudioSetup.h"

#include "gui/editor/StandaloneHost.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace gravelo::ui
{
std::optional<AudioSetup> standaloneAudioSetup()
{
    auto* holder = gravelo::standalone::holder();
    if (holder == nullptr)
        return std::nullopt;

    std::optional<ChannelLimits> first;
    if (! holder->channelConfiguration.isEmpty())
        first = ChannelLimits { holder->channelConfiguration[0].numIns, holder->channelConfiguration[0].numOuts };

    return AudioSetup { &holder->deviceManager,
                        audioChannelLimits (first, holder->processor.get()),
                        holder->getProcessorHasPotentialFeedbackLoop() ? &holder->getMuteInputValue() : nullptr };
}
} // namespace gravelo::ui
