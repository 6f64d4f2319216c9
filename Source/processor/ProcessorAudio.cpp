#include "processor/PluginProcessor.h"

#include "dsp/ApproxEqual.h"
#include "dsp/Kernels.h"
#include "dsp/NonFinite.h"
#include "processor/ChainSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace gravelo::chain;
namespace params = gravelo::params;

namespace
{
bool isOn (const std::atomic<float>* raw) noexcept
{
    return raw->load() > 0.5f;
}

// Each parameter's gating switch by index (-1: none), found once instead of by name in every
// sub-block.
constexpr auto kGateIndex = [] {
    std::array<int, params::kNumParams> gate {};
    for (int i = 0; i < params::kNumParams; ++i)
    {
        const char* gatedBy = params::kParams[(size_t) i].gatedBy;
        gate[(size_t) i] = gatedBy != nullptr ? params::indexOf (gatedBy) : -1;
    }
    return gate;
}();

// A target within float rounding of the current one keeps the ramp that is running.
void retarget (juce::SmoothedValue<float>& smoother, float target) noexcept
{
    if (! vxb::approximatelyEqual (target, smoother.getTargetValue()))
        smoother.setTargetValue (target);
}

// Trims hold their value at the sub-block's first sample for the whole sub-block; the gain is
// worked out again only when that value moved.
float nextTrimGain (juce::SmoothedValue<float>& smoother, gravelo::TrimGain& trim, int len) noexcept
{
    const float db = smoother.getNextValue();
    smoother.skip (len - 1);
    if (db != trim.db)
        trim = { db, juce::Decibels::decibelsToGain (db) }; // exactly 0 at or below -100 dB
    return trim.gain;
}

// A gain within rounding of 1 leaves the samples alone and one within rounding of 0
// silences them exactly (JUCE's rule for buffer gains).
float settledTrim (float gain) noexcept
{
    if (vxb::approximatelyEqual (gain, 1.0f))
        return 1.0f;
    return vxb::approximatelyEqual (gain, 0.0f) ? 0.0f : gain;
}

void applyTrim (juce::AudioBuffer<float>& buffer, int numCh, int start, int len, float gain) noexcept
{
    const float g = settledTrim (gain);
    if (g == 1.0f)
        return;
    for (int ch = 0; ch < numCh; ++ch)
        buffer.applyGain (ch, start, len, g);
}

// NaN or infinity from the host would otherwise stay in every filter state downstream.
// Only the channels that carry input: the others hold whatever the host left there until
// they are written, so reading them would branch on undefined contents.
void scrubNonFinite (juce::AudioBuffer<float>& buffer, int numInputs) noexcept
{
    if (buffer.hasBeenCleared())
        return;
    const int n = buffer.getNumSamples();
    for (int ch = 0; ch < std::min (numInputs, buffer.getNumChannels()); ++ch)
        if (vxb::containsNonFinite (buffer.getReadPointer (ch), n))
            vxb::zeroNonFinite (buffer.getWritePointer (ch), n);
}

float absolutePeak (const float* samples, int n) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, n);
    return std::max (range.getEnd(), -range.getStart());
}

float peakOf (const juce::AudioBuffer<float>& buffer, int n) noexcept
{
    return n > 0 ? buffer.getMagnitude (0, n) : 0.0f;
}
} // namespace

void VextromBassProcessor::prepareToPlay (double fs, int /* any host block runs in sub-blocks */)
{
    // Two 2x polyphase IIR stages: the pair JUCE's own oversampler makes for maximum quality.
    // It only ever runs whole sub-blocks or less, whatever the host's block size.
    constexpr vxb::PolyphaseOversampler::Stage kFirst { 0.05f, -90.0f, 0.06f, -75.0f };
    constexpr vxb::PolyphaseOversampler::Stage kSecond { 0.10f, -80.0f, 0.12f, -65.0f };
    oversampler.prepare (kMaxChannels, kSubBlock, kFirst, kSecond);
    setLatencySamples ((int) std::lround (oversampler.latencyInSamples()));
    bypassFade.setBypassed (bypassed.load());
    bypassFade.prepare (fs, getLatencySamples());

    sampleRate = fs;
    compressor.prepare (fs);
    pitchDetector.prepare (fs);
    gate.prepare (fs);
    gateRunning = false;
    cleanBlend.prepare (getLatencySamples());
    cabinetSlot.prepare (fs, cabinet);

    const double oversampledRate = kOversampling * fs;
    const auto grindDcCoeff = static_cast<float> (std::exp (-kTwoPiTimesDcCornerHz / oversampledRate));

    for (int k = 0; k < kMaxChannels; ++k)
    {
        auto& amp = ampChannels[k];
        amp.sampleRate = oversampledRate;
        amp.setParams (ampPrepareParams());
        amp.reset();

        auto& grind = grindChannels[k];
        grind.sampleRate = oversampledRate;
        grind.dc.coeff = grindDcCoeff;
        grind.setParams (grindPrepareParams());
        grind.reset();

        auto& eq = outputEqs[k];
        eq.sampleRate = fs;
        eq.forgetSettings();
        eq.set (0.0f, 0.0f);
        eq.reset();
    }

    resetSmoothers();
    grindActive = smooth[(size_t) params::index::grind].getCurrentValue() > 0.0f;
    sidesShared = true;
    settingsApplied = false;
    updateParams (0);
}

float VextromBassProcessor::smoothingTarget (int paramIndex) const noexcept
{
    const auto& info = params::kParams[(size_t) paramIndex];
    if (const int gatingSwitch = kGateIndex[(size_t) paramIndex]; gatingSwitch >= 0 && ! isOn (raw[(size_t) gatingSwitch]))
        return 0.0f;
    const float value = raw[(size_t) paramIndex]->load();
    if (info.kind == params::Kind::toggle)
        return value > 0.5f ? 1.0f : 0.0f;
    return value;
}

void VextromBassProcessor::resetSmoothers()
{
    for (int i = 0; i < params::kNumParams; ++i)
    {
        const double ramp = params::kParams[(size_t) i].rampSeconds;
        if (ramp <= 0.0)
            continue;
        smooth[(size_t) i].reset (sampleRate, ramp);
        smooth[(size_t) i].setCurrentAndTargetValue (smoothingTarget (i));
    }
}

void VextromBassProcessor::updateParams (int numSamples)
{
    for (int i = 0; i < params::kNumParams; ++i)
        if (params::kParams[(size_t) i].rampSeconds > 0.0)
            retarget (smooth[(size_t) i], smoothingTarget (i));

    const auto glide = [this, numSamples] (int paramIndex) { return smooth[(size_t) paramIndex].skip (numSamples); };

    compressor.setAmount (glide (params::index::comp));

    const float scoop = glide (params::index::scoop);
    const float cab = glide (params::index::cab);
    outputEqs[0].set (scoop, cab);
    outputEqs[1].set (scoop, cab);
    cabShare = cab;
    blendShare = 0.01f * glide (params::index::blend);

    const float drive = glide (params::index::ampDrive);
    const float presence = glide (params::index::ampPresence);
    const float bass = glide (params::index::ampBass);
    const float treble = glide (params::index::ampTreble);
    const auto amp = ampParams (drive, presence, bass, treble);
    const auto grind = grindParams (glide (params::index::grind));

    // Both channels get the same record; a record that did not move leaves the coefficients
    // as they are (setParams would compute the same ones again).
    if (! settingsApplied || amp != appliedAmp)
    {
        ampChannels[0].setParams (amp);
        ampChannels[1].copySettingsFrom (ampChannels[0]);
        appliedAmp = amp;
    }
    if (! settingsApplied || grind != appliedGrind)
    {
        grindChannels[0].setParams (grind);
        grindChannels[1].copySettingsFrom (grindChannels[0]);
        appliedGrind = grind;
    }
    settingsApplied = true;
}

bool VextromBassProcessor::shareSides (const juce::AudioBuffer<float>& buffer, int numCh, int n)
{
    if (! sidesShared)
        return false;
    // A stereo impulse response makes the sides differ whatever the input.
    if (numCh == 2 && ! cabinet.needsBothSides()
        && std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * (size_t) n) == 0)
        return true;

    // The sides part from here on (a stereo input, or a layout with one side): channel 1
    // carries on from channel 0's state as it is now, which is where it would be had it run.
    ampChannels[1] = ampChannels[0];
    grindChannels[1] = grindChannels[0];
    outputEqs[1] = outputEqs[0];
    compressor.compDcBlockers[1] = compressor.compDcBlockers[0];
    oversampler.copyChannel (0, 1);
    bypassFade.copyChannel (0, 1);
    cleanBlend.copyChannel (0, 1);
    cabinet.copySide (0, 1);
    sidesShared = false;
    return false;
}

void VextromBassProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer, false);
}

void VextromBassProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer, true);
}

void VextromBassProcessor::processAudio (juce::AudioBuffer<float>& buffer, bool hostBypassed)
{
    // Flush denormals for the whole block so decaying filter tails don't stall the CPU.
    juce::ScopedNoDenormals noDenormals;
    const int numIn = getTotalNumInputChannels();
    scrubNonFinite (buffer, std::max (numIn, 1)); // channel 0 is the input even without an input bus

    // A new cabinet impulse response, if one is waiting; the last one faded out goes back.
    cabinetSlot.exchange (cabinet);

    // A restored state sounds as saved from its first sample instead of gliding there from
    // whatever was set before (hosts may restore after the device has started).
    if (stateRestored.exchange (false))
    {
        resetSmoothers();
        updateParams (0);
        cabinet.finishFade();
    }

    const int numCh = std::min ({ getTotalNumOutputChannels(), kMaxChannels, buffer.getNumChannels() });
    const int n = buffer.getNumSamples();
    const bool tuning = tunerOn.load();

    // A mono input feeds both sides.
    if (numIn < numCh && n > 0 && ! buffer.hasBeenCleared())
        for (int ch = std::max (numIn, 1); ch < numCh; ++ch)
            buffer.copyFrom (ch, 0, buffer, 0, 0, n);

    // The tuner hears the dry input, also while bypassed.
    if (tuning && n > 0 && buffer.getNumChannels() > 0)
        pitchDetector.push (buffer.getReadPointer (0), n);

    // Bypassed, the chain keeps running under the dry signal: leaving bypass then fades into
    // a chain that is where it would have been, with no stale state to release.
    bool bypassNow = bypassed.load() || hostBypassed;
    if (hostBypassFollower != nullptr)
    {
        // The host's switch moves the pedal's: until the message thread has set the parameter,
        // where the switch moved to stands for it. Between moves the pedal's button rules.
        if (hostBypassed != hostBypassSeen)
        {
            hostBypassSeen = hostBypassed;
            hostBypassMove.store (hostBypassed ? 1 : 2);
        }
        const int pendingMove = hostBypassMove.load();
        bypassNow = pendingMove != 0 ? pendingMove == 1 : bypassed.load();
    }
    bypassFade.setBypassed (bypassNow);

    // Same samples into the same state: channel 0 is computed and channel 1 takes a copy.
    const bool shared = shareSides (buffer, numCh, n);

    float maxGr = 0.0f;
    float blockPeak = 0.0f;
    float gateLowest = 1.0f;
    for (int start = 0; start < n; start += kSubBlock)
        processSubBlock (buffer, start, std::min (kSubBlock, n - start), numCh, shared, maxGr, blockPeak, gateLowest);

    if (shared && n > 0)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    if (bypassNow)
    {
        // Bypassed, what passes is the input (delayed): both meters show it, no reduction.
        const float peak = peakOf (buffer, n);
        inputPeak.store (peak);
        outputPeak.store (peak);
        gainReductionDb.store (0.0f);
        gateReductionDb.store (0.0f);
    }
    else
    {
        if (tuning && tunerMutes.load() && ! buffer.hasBeenCleared())
            buffer.clear();

        gainReductionDb.store (maxGr);
        gateReductionDb.store (gateLowest >= 1.0f ? 0.0f : -juce::Decibels::gainToDecibels (gateLowest, -kGateShutDb));
        inputPeak.store (blockPeak);
        outputPeak.store (peakOf (buffer, n));
    }

    if (! buffer.hasBeenCleared())
        for (int ch = numCh; ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, 0, n);
}

void VextromBassProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int start, int len, int numCh, bool shared,
                                            float& maxGr, float& blockPeak, float& gateLowest)
{
    updateParams (len);

    // An idle grind path is not run; when it wakes it starts from silence, not stale history.
    const auto& grindLevel = smooth[(size_t) params::index::grind];
    const bool active = grindLevel.getCurrentValue() > kGrindIdleLevel || grindLevel.isSmoothing();
    if (active && ! grindActive)
        for (auto& grind : grindChannels)
            grind.reset();
    grindActive = active;

    const int distinct = shared ? 1 : numCh; // channels computed on their own
    float* left = numCh > 0 ? buffer.getWritePointer (0, start) : nullptr;
    float* right = numCh > 1 ? buffer.getWritePointer (1, start) : nullptr;
    float* sides[2] = { left, right };
    bypassFade.captureDry (sides, distinct, len);

    applyTrim (buffer, distinct, start, len, nextTrimGain (smooth[(size_t) params::index::input], inputTrimGain, len));

    // The gate, off at its lowest setting; the input meter shows what comes in, gated or not.
    const float gateThreshold = raw[(size_t) params::index::gate]->load();
    if (params::isGateOff (gateThreshold))
    {
        if (gateRunning)
            gate.reset();
        gateRunning = false;
    }
    else
    {
        gateRunning = true;
        for (int ch = 0; ch < distinct; ++ch)
            blockPeak = std::max (blockPeak, absolutePeak (sides[ch], len));
        gate.setThresholdDb (gateThreshold);
        gateLowest = std::min (gateLowest, gate.process (left, shared ? nullptr : right, len));
    }
    cleanBlend.capture (sides, distinct, len);

    // Compressor: one detector for both channels (shared sides: the right one is the left one).
    compressor.process (left, shared ? nullptr : right, len, maxGr, blockPeak);

    float* const* up = oversampler.processUp (sides, distinct, len);
    if (distinct > 0)
        vxb::kernels::active().voices (ampChannels, grindChannels, up, distinct, kOversampling * len, grindActive);
    oversampler.processDown (sides, distinct, len);

    // Scoop, output trim and cab in one pass per channel (both channels side by side); a loaded
    // impulse response then takes the cab's place from the signal before it.
    const float outputTrim = settledTrim (nextTrimGain (smooth[(size_t) params::index::output], outputTrimGain, len));
    if (cabinet.isBuiltInOnly())
    {
        if (distinct == 2)
            vxb::OutputEq::processPair (outputEqs[0], outputEqs[1], left, right, len, outputTrim);
        else if (distinct == 1)
            outputEqs[0].process (left, len, outputTrim);
    }
    else
    {
        float beforeCab[kMaxChannels][kSubBlock];
        const float* before[kMaxChannels] = { beforeCab[0], beforeCab[1] };
        for (int ch = 0; ch < distinct; ++ch)
            outputEqs[ch].process (buffer.getWritePointer (ch, start), len, outputTrim, beforeCab[ch]);
        cabinet.process (sides, before, distinct, len, cabShare);
    }

    if (blendShare > 0.0f || smooth[(size_t) params::index::blend].isSmoothing())
        cleanBlend.mix (sides, distinct, len, blendShare);

    bypassFade.mix (sides, distinct, len);
}
