#pragma once

#include "dsp/HalfBand.h"

#include <vector>

namespace vxb
{
// 4x oversampling by two 2x polyphase half-band IIR stages: the filters juce::dsp::Oversampling
// builds for filterHalfBandPolyphaseIIR stages with the same widths and attenuations, run by the
// block kernels (same coefficients, same operations per branch, so the same samples). Unlike
// JUCE's, it hands out each channel's state, so that one channel can take over another's.
class PolyphaseOversampler
{
public:
    static constexpr int kFactor = 4;
    static constexpr int kMaxChannels = 2;

    // One 2x stage: normalised transition width and stop-band attenuation, up and down.
    struct Stage
    {
        float widthUp, attenuationUpDb, widthDown, attenuationDownDb;
    };

    // Designs both stages and sizes everything for runs of up to maxRun samples (allocates).
    void prepare (int numChannels, int maxRun, Stage first, Stage second);
    void reset() noexcept;

    // Channel `to` carries on from where channel `from` is (as if it had had the same input).
    void copyChannel (int from, int to) noexcept;

    // n samples of each channel up to 4n, returned per channel (valid until the next call).
    float* const* processUp (const float* const* in, int numChannels, int n) noexcept;
    // The 4n samples that processUp returned (changed in place) back down to n in out.
    void processDown (float* const* out, int numChannels, int n) noexcept;

    // Delay of the whole 4x round trip at low frequencies, in host samples (fractional): what
    // juce::dsp::Oversampling reports for the same stages without integer compensation.
    double latencyInSamples() const noexcept { return latency; }

private:
    FourTimesFilters bands;
    double latency = 0.0;
    FourTimesState states[kMaxChannels];

    int channels = 0, maxRun = 0;
    std::vector<float> storage;
    float* fourTimes[kMaxChannels] {}; // 4n samples per channel
    float* scratch = nullptr;          // the kernels'
};
} // namespace vxb
