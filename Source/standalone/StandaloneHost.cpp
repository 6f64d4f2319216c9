/*
 * Registers itself as the pedal's standalone services for its lifetime. Its audioSetup is built
 * from JUCE's plug-in holder once setHolder has given one.
 */
#include "standalone/StandaloneHost.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace gravelo::standalone
{
StandaloneHost::StandaloneHost()
{
    ui::setStandaloneServices (this);
}

StandaloneHost::~StandaloneHost()
{
    // Clears the registration only if it is still this object's, so a later registration made by
    // another instance stays.
    if (ui::standaloneServices() == this)
        ui::setStandaloneServices (nullptr);
}

void StandaloneHost::setHolder (juce::StandalonePluginHolder* h)
{
    pluginHolder = h;
}

std::optional<ui::AudioSetup> StandaloneHost::audioSetup()
{
    // Before a holder is set, or after setHolder (nullptr), there is no audio set-up to offer.
    if (pluginHolder == nullptr)
        return std::nullopt;

    std::optional<ui::ChannelLimits> first;
    // Only the first channel configuration is passed on, and only when there is one.
    if (! pluginHolder->channelConfiguration.isEmpty())
        first = ui::ChannelLimits { pluginHolder->channelConfiguration[0].numIns, pluginHolder->channelConfiguration[0].numOuts };

    return ui::AudioSetup { &pluginHolder->deviceManager,
                            ui::audioChannelLimits (first, pluginHolder->processor.get()),
                            pluginHolder->getProcessorHasPotentialFeedbackLoop() ? &pluginHolder->getMuteInputValue() : nullptr };
}
} // namespace gravelo::standalone
