#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

// The pedal's signal chain written out plainly, one host sample at a time through every
// stage (trim, gate, compressor, 4x up, amp and grind, 4x down, scoop, trim, cab, clean blend),
// with its own filter designs, gains and smoothing. Tests hold the processor against it; it favours
// being obviously right over being fast.
namespace gravelo::reference
{
// Raw parameter values as the processor's atomics hold them (switches as 0 or 1).
struct Settings
{
    float comp = 8.0f;
    float ampDrive = 5.0f;
    float ampPresence = 5.0f;
    float ampBass = 8.5f;
    float ampTreble = 5.0f;
    float grind = 5.0f;
    float scoop = 2.0f;
    float cab = 0.0f;
    float grindOn = 1.0f;
    float input = 0.0f;  // dB
    float output = 0.0f; // dB
    float gate = -80.0f; // dBFS, -80: off
    float blend = 0.0f;  // %

    // The field of a parameter ID, or null for one the chain does not take here (the bypass is
    // one of the switches below).
    float* field (const juce::String& paramId);
};

struct Switches
{
    bool bypassed = false;
    bool tunerOn = false;
    bool tunerMutes = true;
};

struct Meters
{
    float gainReductionDb = 0.0f;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
};

class ReferenceChain
{
public:
    ReferenceChain();
    ~ReferenceChain();

    void prepare (double sampleRate, int maxBlockSize, const Settings& settings);

    // One host block in place. numInputChannels / numOutputChannels are the bus sizes the
    // host declared; the buffer may have more channels than that.
    Meters process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels,
                    const Settings& settings, Switches switches = {});

    float latencyInSamples() const;

private:
    struct State;
    std::unique_ptr<State> state;
};
} // namespace gravelo::reference
