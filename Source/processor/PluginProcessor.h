#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/AmpChannel.h"
#include "dsp/BypassCrossfade.h"
#include "dsp/CabinetSwitch.h"
#include "dsp/CleanBlend.h"
#include "dsp/Compressor.h"
#include "dsp/GrindChannel.h"
#include "dsp/NoiseGate.h"
#include "dsp/OutputEq.h"
#include "dsp/PitchDetector.h"
#include "dsp/PolyphaseOversampler.h"
#include "processor/CabinetIrSlot.h"
#include "processor/ParameterFlag.h"
#include "processor/Parameters.h"
#include "processor/MidiControl.h"
#include "processor/MidiMap.h"
#include "processor/PresetLibrary.h"

#include <array>
#include <atomic>
#include <limits>

namespace gravelo
{
// A trim's level in dB at the last sub-block and its gain, worked out again only when the level moves.
struct TrimGain
{
    float db = std::numeric_limits<float>::quiet_NaN(); // nothing worked out yet
    float gain = 1.0f;
};
} // namespace gravelo

class VextromBassProcessor : public juce::AudioProcessor
{
public:
    VextromBassProcessor();
    ~VextromBassProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    //==============================================================================
    const juce::String getName() const override { return "Gravelo"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    bool hasEditor() const override { return true; }
    // The editor comes from `editorFactory`, which the plug-in target sets to the pedal's; the
    // processor itself knows no GUI, and without a factory it gives JUCE's generic editor.
    juce::AudioProcessorEditor* createEditor() override;
    using EditorFactory = juce::AudioProcessorEditor* (*) (VextromBassProcessor&);
    EditorFactory editorFactory = nullptr;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // The host's bypass is the pedal's BYPASS (latency kept, crossfaded): hosts get the "bypass"
    // parameter as the plug-in's own. JUCE's LV2 wrapper would set that parameter from the
    // host's switch at every block, over the pedal's own button, so there the host's switch
    // arrives as processBlockBypassed instead, and the button follows each change of it.
    juce::AudioProcessorParameter* getBypassParameter() const override;
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // Message thread: sets the "bypass" parameter to where the host's switch last moved, when it
    // moved since the last call (a timer calls it where the host bypasses through
    // processBlockBypassed).
    void followHostBypass();

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    // Whether setStateInformation would use this block (it ignores anything else).
    static bool isUsableState (const void* data, int sizeInBytes);
    static constexpr const char* kStateType = "STATE";

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    //==============================================================================
    void updateParams (int numSamples);

    // Preset operations (message thread). Names are file names without ".gravelo".
    void refreshPresetReference();
    juce::File getUserPresetFolder() const;
    juce::StringArray getUserPresetNames() const;
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::String& name);
    // The player's presets as a library (PresetLibrary.h says what each does); the current
    // preset's identity follows a rename.
    juce::Result renameUserPreset (const juce::String& from, const juce::String& to, bool replace);
    juce::Result deleteUserPreset (const juce::String& name);
    juce::Result exportUserPreset (const juce::String& name, const juce::File& destination) const;
    juce::Result importUserPreset (const juce::File& source, bool replace, juce::String& importedAs);
    bool isPresetModified() const;

    // Which preset is current, set back as it was (undo of a preset load); the values are the
    // caller's to set.
    void restorePresetIdentity (int factoryIndex, const juce::String& userPreset);

    // MIDI control (MidiMap.h): the footswitches and controllers of the standalone application.
    // Never from the audio thread; the map is kept in the state block.
    gravelo::control::Action handleMidi (const juce::MidiMessage& message);
    template <class Fn>
    auto withMidiMap (Fn&& fn)
    {
        const juce::SpinLock::ScopedLockType lock (midiLock);
        return fn (midiMap);
    }

    // What the standalone's MIDI inputs and the renderer's MIDI files are carried out by.
    gravelo::control::MidiControl midiControl { *this };
    // The cabinet impulse response (message thread). While one is loaded and CAB is on, it takes
    // the place of the built-in cab, with a short crossfade either way; it travels in the state
    // block and in user presets. A file that cannot serve is refused with the reason (in words,
    // starting with the file's name) and changes nothing.
    juce::Result loadCabinetIr (const juce::File& file);
    void forgetCabinetIr();
    bool hasCabinetIr() const;
    juce::String cabinetIrName() const; // empty without one

    int getFactoryPresetIndex() const noexcept { return factoryPresetIndex; }
    const juce::String& getUserPresetName() const noexcept { return userPresetName; }
    const juce::NamedValueSet& getPresetReference() const noexcept { return presetReference; }

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<float> gainReductionDb { 0.0f };
    // How far the noise gate held the signal down in the last block, in dB (0: open or off, up
    // to kGateShutDb when it shut): the pedal's sign that the gate is closing.
    std::atomic<float> gateReductionDb { 0.0f };
    static constexpr float kGateShutDb = 100.0f;
    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> outputPeak { 0.0f };
    ParameterFlag bypassed; // the "bypass" parameter
    // Written by the editor on the message thread, read when a host saves state on its own.
    std::atomic<float> uiScale { 1.0f };
    // The editor's scale is kept within these (relative to the pedal's design size).
    static constexpr float kMinUiScale = 0.7f, kMaxUiScale = 2.0f;
    std::atomic<bool> tunerOn { false };
    std::atomic<bool> tunerMutes { true };

private:
    static std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);
    // The response a state block or preset document holds (its CABINET_IR element), else none.
    void takeCabinetIrFrom (const juce::XmlElement& document);

public:
    vxb::PitchDetector pitchDetector; // processBlock feeds it, the editor's tuner reads it

private:
    double sampleRate = 44100.0;

    // Signal chain (ProcessorAudio.cpp). The compressor holds attackCoeff .. gainReductionNowDb
    // and compDcBlockers.
    vxb::Compressor compressor;
    vxb::AmpChannel ampChannels[2];
    vxb::GrindChannel grindChannels[2];
    vxb::OutputEq outputEqs[2];
    vxb::PolyphaseOversampler oversampler; // 4x, with the latency the processor reports
    vxb::BypassCrossfade bypassFade;       // the dry path, delayed by that latency
    vxb::NoiseGate gate;                   // after the input trim, one detector for both sides
    bool gateRunning = false;
    vxb::CleanBlend cleanBlend; // the gated input, delayed by the latency, under the output
    vxb::CabinetSwitch cabinet; // the built-in cab or a loaded impulse response
    gravelo::cabinet::ImpulseSlot cabinetSlot;
    float cabShare = 0.0f, blendShare = 0.0f; // smoothed, per sub-block

    // One smoother per parameter, by its index in the parameter table; those without a ramp
    // there are never used.
    std::array<juce::SmoothedValue<float>, gravelo::params::kNumParams> smooth;
    gravelo::TrimGain inputTrimGain, outputTrimGain;
    bool grindActive = true;
    std::atomic<bool> stateRestored { false }; // set by setStateInformation, taken by processBlock

    // The host's switch as processBlockBypassed tells it (audio thread), and where it last moved
    // to until the message thread has set the parameter there: 0 none, 1 on, 2 off.
    bool hostBypassSeen = false;
    std::atomic<int> hostBypassMove { 0 };
    std::unique_ptr<juce::Timer> hostBypassFollower;

    // Channel 1's state has been a copy of channel 0's since prepareToPlay (a mono input feeds
    // both sides): the chain runs once and both sides take its output.
    bool sidesShared = true;
    // The records the amp and grind channels were last set from (setParams only on a change).
    vxb::AmpChannel::Params appliedAmp;
    vxb::GrindChannel::Params appliedGrind;
    bool settingsApplied = false;

    void resetSmoothers();
    float smoothingTarget (int paramIndex) const noexcept;
    void processAudio (juce::AudioBuffer<float>& buffer, bool hostBypassed);
    bool shareSides (const juce::AudioBuffer<float>& buffer, int numCh, int n);
    void processSubBlock (juce::AudioBuffer<float>& buffer, int start, int len, int numCh, bool shared, float& maxGr,
                          float& blockPeak, float& gateLowest);

    // Raw parameter values, by index in the table: the only way the audio thread reads parameters.
    std::array<std::atomic<float>*, gravelo::params::kNumParams> raw {};
    juce::RangedAudioParameter* bypassParam = nullptr;

    int factoryPresetIndex = 0;
    juce::String userPresetName;
    juce::NamedValueSet presetReference;
    mutable gravelo::presets::PresetFileCheck presetFileCheck; // which files of the folder are presets
    // Hosts may ask for the state on a thread of their own while the player learns a mapping.
    mutable juce::SpinLock midiLock;
    gravelo::control::MidiMap midiMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VextromBassProcessor)
};
