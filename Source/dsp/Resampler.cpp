#include "dsp/Resampler.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kZeroCrossings = 24;    // each side of the kernel's centre
constexpr int kTableSteps = 512;      // kernel values per zero crossing, linearly interpolated
constexpr double kKaiserBeta = 9.0;   // about 90 dB of stop-band rejection
constexpr double kCutoffShare = 0.95; // of the lower Nyquist frequency: room for the transition band

double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum)
            break;
    }
    return sum;
}

// sinc (x) times a Kaiser window reaching zero at +-kZeroCrossings, for x >= 0.
std::vector<double> kernelTable()
{
    std::vector<double> table ((size_t) (kZeroCrossings * kTableSteps + 2), 0.0);
    const double norm = besselI0 (kKaiserBeta);
    for (size_t i = 0; i + 1 < table.size(); ++i)
    {
        const double x = (double) i / kTableSteps;
        const double r = x / kZeroCrossings;
        const double window = r < 1.0 ? besselI0 (kKaiserBeta * std::sqrt (1.0 - r * r)) / norm : 0.0;
        const double sinc = x == 0.0 ? 1.0 : std::sin (kPi * x) / (kPi * x);
        table[i] = sinc * window;
    }
    return table;
}
} // namespace

std::vector<float> resampleSignal (const float* samples, int length, double fromRate, double toRate)
{
    if (length <= 0 || ! (fromRate > 0.0) || ! (toRate > 0.0))
        return {};
    if (fromRate == toRate)
        return std::vector<float> (samples, samples + length);

    const auto outLength = std::max (1, (int) std::lround (length * toRate / fromRate));
    const double step = fromRate / toRate;                                 // input samples per output sample
    const double scale = kCutoffShare * std::min (1.0, toRate / fromRate); // the cutoff, in cycles per input sample times 2
    const double reach = kZeroCrossings / scale;                           // input samples each side
    const auto table = kernelTable();

    std::vector<float> out ((size_t) outLength);
    for (int i = 0; i < outLength; ++i)
    {
        const double t = i * step;
        const int first = std::max (0, (int) std::ceil (t - reach));
        const int last = std::min (length - 1, (int) std::floor (t + reach));
        double sum = 0.0;
        for (int j = first; j <= last; ++j)
        {
            const double x = std::abs (t - j) * scale * kTableSteps;
            const auto k = (size_t) x;
            if (k + 1 >= table.size())
                continue;
            const double frac = x - (double) k;
            sum += samples[j] * (table[k] + frac * (table[k + 1] - table[k]));
        }
        out[(size_t) i] = (float) (sum * scale);
    }
    return out;
}

std::vector<float> resampleImpulseResponse (const float* samples, int length, double fromRate, double toRate)
{
    auto out = resampleSignal (samples, length, fromRate, toRate);
    if (fromRate != toRate)
    {
        const auto gain = (float) (fromRate / toRate);
        for (auto& x : out)
            x *= gain;
    }
    return out;
}
} // namespace vxb
