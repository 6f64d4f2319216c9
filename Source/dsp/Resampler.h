#pragma once

#include <vector>

// Band-limited sample-rate conversion of a whole signal held in memory (an impulse response
// from a file at another rate), not of a stream: windowed-sinc interpolation with the cutoff
// below the lower of the two Nyquist frequencies, so that going down does not alias. Offline
// work that allocates; never on the audio thread.
namespace vxb
{
// The signal at toRate: round (length * toRate / fromRate) samples (at least 1), a constant
// staying that constant. Equal rates return the samples as they are.
std::vector<float> resampleSignal (const float* samples, int length, double fromRate, double toRate);

// An impulse response at toRate with the same frequency response up to the lower Nyquist
// frequency: the resampled signal scaled by fromRate / toRate (twice the rate, twice the taps
// for the same gain).
std::vector<float> resampleImpulseResponse (const float* samples, int length, double fromRate, double toRate);
} // namespace vxb
