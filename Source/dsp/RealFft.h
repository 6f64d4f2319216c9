#pragma once

#include <utility>
#include <vector>

// The discrete Fourier transform of real samples, for the cabinet convolution: a power-of-two
// size N, computed as a complex radix-2 transform of N/2 points (even samples real, odd ones
// imaginary) and one pass that parts their transforms. A transform is held as the N/2 + 1 bins
// from DC to Nyquist, real and imaginary parts in separate arrays, which is what the partitions'
// complex multiply-adds run over. Its own scratch, no lock and no allocation after construction (JUCE's
// fallback FFT locks a spin lock per call and transforms real data at full complex size).
namespace vxb
{
class RealFft
{
public:
    // size: a power of two, at least 4. Allocates the tables and the scratch.
    explicit RealFft (int size);

    int size() const noexcept { return n; }
    int numBins() const noexcept { return half + 1; }

    // time[size] -> re[numBins], im[numBins]: the plain (unscaled) transform.
    void forward (const float* time, float* re, float* im) noexcept;

    // re, im [numBins] -> time[size], scaled so that inverse (forward (x)) is x. The imaginary
    // parts of DC and Nyquist are taken as 0.
    void inverse (const float* re, const float* im, float* time) noexcept;

private:
    void reorder() noexcept;          // workRe/workIm into bit-reversed order, or back
    void transformInPlace() noexcept; // the complex transform of workRe/workIm, bit-reversed in, natural order out

    int n = 0, half = 0;
    std::vector<std::pair<int, int>> swaps; // the bit-reversal permutation
    std::vector<float> twiddleRe;           // per stage of length L (1, 2, 4 .. half/2): exp(-i pi k / L), k < L, from offset L - 1
    std::vector<float> twiddleIm;
    std::vector<float> partRe; // exp(-2 pi i k / n), k = 0 .. half: parts the even and odd transforms
    std::vector<float> partIm;
    std::vector<float> workRe, workIm; // half entries
};
} // namespace vxb
