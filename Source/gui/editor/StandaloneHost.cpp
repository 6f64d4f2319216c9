/*
 * Tells whether the standalone application is running by asking JUCE for its plug-in holder; a
 * test override, when set, replaces that answer.
 */
#include "gui/editor/StandaloneHost.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace gravelo::standalone
{
namespace
{
std::optional<bool> pretendRunning;
} // namespace

juce::StandalonePluginHolder* holder()
{
    return juce::StandalonePluginHolder::getInstance();
}

bool isRunning()
{
    return pretendRunning.value_or (holder() != nullptr);
}

void pretendRunningForTests (std::optional<bool> running)
{
    pretendRunning = running;
}
} // namespace gravelo::standalone
