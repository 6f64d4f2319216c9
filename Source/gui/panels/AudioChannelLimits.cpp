/*
 * Works out the channel counts the audio device selector offers. It starts from the wrapper's
 * configuration, clamped to zero, and lets the processor's main bus layouts override it direction
 * by direction.
 */
#include "gui/panels/AudioChannelLimits.h"

namespace gravelo::ui
{
ChannelLimits audioChannelLimits (std::optional<ChannelLimits> firstConfiguration, const juce::AudioProcessor* processor)
{
    auto limits = firstConfiguration.value_or (ChannelLimits {});
    limits.maxInputs = juce::jmax (0, limits.maxInputs);
    limits.maxOutputs = juce::jmax (0, limits.maxOutputs);

    if (processor != nullptr)
    {
        // For example, a {2, 2} configuration on a processor with a mono main input and a stereo
        // main output gives {1, 2}. A missing bus keeps the configured count.
        if (auto* in = processor->getBus (true, 0))
            limits.maxInputs = juce::jmax (0, in->getDefaultLayout().size());

        if (auto* out = processor->getBus (false, 0))
            limits.maxOutputs = juce::jmax (0, out->getDefaultLayout().size());
    }

    return limits;
}
} // namespace gravelo::ui
