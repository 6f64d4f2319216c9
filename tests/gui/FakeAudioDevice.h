#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace guitest
{
// One silent two-in, two-out interface that opens but never calls back. A device manager given
// this type first does not look for the machine's own audio systems.
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice() : AudioIODevice ("Test interface", "Test") {}

    juce::StringArray getOutputChannelNames() override { return { "Out 1", "Out 2" }; }
    juce::StringArray getInputChannelNames() override { return { "In 1", "In 2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 128, 256, 512 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double rate, int size) override
    {
        inputs = ins;
        outputs = outs;
        sampleRate = rate > 0 ? rate : 48000.0;
        bufferSize = size > 0 ? size : 256;
        opened = true;
        return {};
    }

    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return false; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 24; }
    juce::BigInteger getActiveOutputChannels() const override { return outputs; }
    juce::BigInteger getActiveInputChannels() const override { return inputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::BigInteger inputs, outputs;
    double sampleRate = 48000.0;
    int bufferSize = 256;
    bool opened = false;
};

class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    FakeAudioDeviceType() : AudioIODeviceType ("Test") {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "Test interface" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* d, bool) const override { return d != nullptr ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override { return new FakeAudioDevice(); }
};

// A device manager with the test interface open.
struct FakeAudioDevices : juce::AudioDeviceManager
{
    // inputsNeeded: as the standalone asks for its processor's input bus; saved: a state from
    // createStateXml, as the standalone reads back its settings.
    explicit FakeAudioDevices (int inputsNeeded = 2, const juce::XmlElement* saved = nullptr)
    {
        addAudioDeviceType (std::make_unique<FakeAudioDeviceType>());
        initialise (inputsNeeded, 2, saved, true);
    }
};
} // namespace guitest
