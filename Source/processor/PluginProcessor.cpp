/*
 * Builds the processor around the parameter table: the tree is made once, and every parameter's
 * raw value is cached by its table index for the audio thread. The bypass flag is tied to the
 * "bypass" parameter. Under LV2 no bypass parameter is given to the host; a timer carries the
 * host's switch moves to that parameter instead.
 */
#include "processor/PluginProcessor.h"

#include "processor/Parameters.h"

namespace
{
// Sets the pedal's BYPASS where the host's switch moved, soon after it moved.
class HostBypassFollower final : public juce::Timer
{
public:
    // Polls every 30 ms on the message thread; followHostBypass returns at once when no move is
    // pending.
    explicit HostBypassFollower (VextromBassProcessor& p) : processor (p) { startTimer (kPollMs); }
    ~HostBypassFollower() override { stopTimer(); }
    void timerCallback() override { processor.followHostBypass(); }

private:
    static constexpr int kPollMs = 30;
    VextromBassProcessor& processor;
};
} // namespace

VextromBassProcessor::VextromBassProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::mono(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, kStateType, createLayout())
{
    namespace params = gravelo::params;
    // By table index, so index::bypass and the rest reach the same pointer.
    for (int i = 0; i < params::kNumParams; ++i)
        raw[(size_t) i] = apvts.getRawParameterValue (params::kParams[(size_t) i].id);
    bypassParam = apvts.getParameter (params::id::bypass);
    bypassed.attach (*bypassParam, *raw[(size_t) params::index::bypass]);

    // Only LV2 gets the follower, matching getBypassParameter returning nullptr there.
    if (wrapperType == wrapperType_LV2)
        hostBypassFollower = std::make_unique<HostBypassFollower> (*this);

    refreshPresetReference();
}

VextromBassProcessor::~VextromBassProcessor()
{
    cabinetSlot.release (cabinet);
}

juce::AudioProcessorParameter* VextromBassProcessor::getBypassParameter() const
{
    return wrapperType == wrapperType_LV2 ? nullptr : bypassParam;
}

void VextromBassProcessor::followHostBypass()
{
    const int move = hostBypassMove.load();
    if (move == 0)
        return;

    // The gesture brackets the change, so a host records it as one edit.
    bypassParam->beginChangeGesture();
    bypassed.store (move == 1);
    bypassParam->endChangeGesture();
    // Clears the move only if it is still the one just applied: if the audio thread posts 2 while
    // 1 is stored, the 2 survives for the next tick.
    int expected = move; // a newer move stays for the next call
    hostBypassMove.compare_exchange_strong (expected, 0);
}

juce::AudioProcessorValueTreeState::ParameterLayout VextromBassProcessor::createLayout()
{
    return gravelo::params::createLayout();
}

bool VextromBassProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    const auto out = layouts.getMainOutputChannelSet();
    const auto in = layouts.getMainInputChannelSet();

    if (out != mono && out != stereo)
        return false;
    if (in != mono && in != stereo) // also refuses a layout without an input bus
        return false;
    if (juce::JUCEApplicationBase::isStandaloneApp() && in != mono)
        return false;
    // Stereo in with mono out is refused; mono in with stereo out is allowed.
    return in.size() <= out.size();
}

juce::AudioProcessorEditor* VextromBassProcessor::createEditor()
{
    if (editorFactory != nullptr)
        return editorFactory (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}
