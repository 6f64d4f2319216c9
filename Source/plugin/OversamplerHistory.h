#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

// The latest stretch of what went through the one-channel oversampler while both sides of the
// chain carried the same samples, so that the two-channel oversampler can take over when the
// sides part. Its polyphase allpass filters forget their past (the slowest decays by 0.93 a
// sample), so replaying this stretch into a reset oversampler leaves both its channels where
// they would be had they run all along; exactly so while the stretch reaches back to the reset.
class OversamplerHistory
{
public:
    static constexpr int kLength = 1024; // host samples

    // Sizes everything for runs of up to maxRun host samples (audio thread: no allocation after).
    void prepare (int maxRun);
    void clear() noexcept;

    // One run: n host samples that went up and the 4n oversampled ones that came back down.
    void record (const float* up, const float* down, int n) noexcept;

    // Resets the two-channel oversampler and replays the history into both its channels.
    void replayInto (juce::dsp::Oversampling<float>& twoChannels) noexcept;

private:
    static constexpr int kFactor = 4;

    std::vector<float> upRing, downRing; // kLength and kFactor * kLength samples
    int next = 0;                        // ring index of the next host sample
    int count = 0;                       // host samples held (at most kLength)
    int maxRun = 32;
    juce::AudioBuffer<float> scratch;    // two channels of one replayed run
};
