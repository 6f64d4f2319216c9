/*
 * Takes the audio set-up from the standalone services; when those are null, as in a plug-in host,
 * it returns nothing.
 */
#include "gui/panels/AudioSetup.h"

#include "gui/panels/StandaloneServices.h"

namespace gravelo::ui
{
std::optional<AudioSetup> standaloneAudioSetup()
{
    auto* services = standaloneServices();
    return services != nullptr ? services->audioSetup() : std::nullopt;
}
} // namespace gravelo::ui
