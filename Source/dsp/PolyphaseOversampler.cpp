#include "dsp/PolyphaseOversampler.h"

#include "dsp/Kernels.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace vxb
{
namespace
{
// JUCE's design, its coefficients taken in the order its stage takes them: the direct branch,
// then the delayed one without its leading pure delay.
HalfBand design (float width, float attenuationDb)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (width, attenuationDb);
    HalfBand band;
    // Up to four sections a branch: down to -90 dB at a width of 0.05, which covers the stages
    // used here; a sharper design would not fit the lanes.
    jassert (structure.directPath.size() <= HalfBand::kBranchLanes && structure.delayedPath.size() <= HalfBand::kBranchLanes + 1);
    band.direct = std::min (structure.directPath.size(), HalfBand::kBranchLanes);
    band.delayed = std::min (structure.delayedPath.size() - 1, HalfBand::kBranchLanes);
    for (int k = 0; k < band.direct; ++k)
        band.alpha[k] = structure.directPath.getObjectPointer (k)->coefficients[0];
    for (int k = 0; k < band.delayed; ++k)
        band.alpha[HalfBand::kBranchLanes + k] = structure.delayedPath.getObjectPointer (k + 1)->coefficients[0];
    return band;
}

// Low-frequency delay of one half-band filter, in samples of its own (2x) rate. Each branch
// section (a + z^-2) / (1 + a z^-2) delays low frequencies by 2 (1 - a) / (1 + a) samples; the
// delayed branch adds its one-sample delay, and the filter (half the sum of both branches)
// delays by the branches' mean.
double lowFrequencyDelay (const HalfBand& band)
{
    const auto sectionDelay = [] (double a) { return 2.0 * (1.0 - a) / (1.0 + a); };
    double direct = 0.0, delayed = 1.0;
    for (int k = 0; k < band.direct; ++k)
        direct += sectionDelay (band.alpha[k]);
    for (int k = 0; k < band.delayed; ++k)
        delayed += sectionDelay (band.alpha[HalfBand::kBranchLanes + k]);
    return 0.5 * (direct + delayed);
}
} // namespace

void PolyphaseOversampler::prepare (int numChannels, int maxRunLength, Stage first, Stage second)
{
    channels = std::clamp (numChannels, 1, kMaxChannels);
    maxRun = std::max (1, maxRunLength);
    bands.up[0] = design (first.widthUp, first.attenuationUpDb);
    bands.down[0] = design (first.widthDown, first.attenuationDownDb);
    bands.up[1] = design (second.widthUp, second.attenuationUpDb);
    bands.down[1] = design (second.widthDown, second.attenuationDownDb);
    // The first stage runs at 2x the host rate, the second at 4x; each is passed up and down.
    latency = (lowFrequencyDelay (bands.up[0]) + lowFrequencyDelay (bands.down[0])) / 2.0
        + (lowFrequencyDelay (bands.up[1]) + lowFrequencyDelay (bands.down[1])) / 4.0;

    const size_t perChannel = (size_t) kFactor * (size_t) maxRun;
    storage.assign (kMaxChannels * perChannel + (size_t) fourTimesScratch (maxRun), 0.0f);
    for (int ch = 0; ch < kMaxChannels; ++ch)
        fourTimes[ch] = storage.data() + (size_t) ch * perChannel;
    scratch = storage.data() + kMaxChannels * perChannel;
    reset();
}

void PolyphaseOversampler::reset() noexcept
{
    for (auto& s : states)
        s = {};
}

void PolyphaseOversampler::copyChannel (int from, int to) noexcept
{
    states[to] = states[from];
}

float* const* PolyphaseOversampler::processUp (const float* const* in, int numChannels, int n) noexcept
{
    jassert (numChannels <= channels && n <= maxRun);
    kernels::active().fourTimesUp (bands, states, in, fourTimes, numChannels, n, scratch);
    return fourTimes;
}

void PolyphaseOversampler::processDown (float* const* out, int numChannels, int n) noexcept
{
    jassert (numChannels <= channels && n <= maxRun);
    kernels::active().fourTimesDown (bands, states, fourTimes, out, numChannels, n, scratch);
}
} // namespace vxb
