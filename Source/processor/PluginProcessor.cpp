#include "processor/PluginProcessor.h"

#include "processor/Parameters.h"

VextromBassProcessor::VextromBassProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::mono(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, kStateType, createLayout())
{
    namespace id = gravelo::params::id;
    compParam = apvts.getRawParameterValue (id::comp);
    driveParam = apvts.getRawParameterValue (id::ampDrive);
    presenceParam = apvts.getRawParameterValue (id::ampPresence);
    bassParam = apvts.getRawParameterValue (id::ampBass);
    trebleParam = apvts.getRawParameterValue (id::ampTreble);
    grindParam = apvts.getRawParameterValue (id::grind);
    outputParam = apvts.getRawParameterValue (id::output);
    inputParam = apvts.getRawParameterValue (id::input);
    scoopParam = apvts.getRawParameterValue (id::scoop);
    cabParam = apvts.getRawParameterValue (id::cab);
    grindOnParam = apvts.getRawParameterValue (id::grindOn);

    refreshPresetReference();
}

VextromBassProcessor::~VextromBassProcessor() = default;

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
    return in.size() <= out.size();
}

juce::AudioProcessorEditor* VextromBassProcessor::createEditor()
{
    if (editorFactory != nullptr)
        return editorFactory (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}
