#include "dsp/PitchDetector.h"

#include "dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
constexpr double kTargetRateHz = 6000.0;                // decimate to about this rate
constexpr double kMaxCornerHz = 1000.0;                 // anti-alias corner, well above the tuner's range
constexpr double kMaxCornerRatio = 0.45;                // corner limit relative to fs
constexpr double kAntiAliasDivisor[2] = { 1.08, 2.62 }; // Q 0.54 and 1.31: 4th-order Butterworth-like
constexpr double kMaxDecimation = 1.0e6;                // keeps R an int for absurd rates

constexpr int kDifferenceLength = PitchDetector::kWindowSize / 2; // samples summed per lag
constexpr int kMaxTau = kDifferenceLength - 2;                    // tau + 1 must stay inside the window
constexpr float kMinPeak = 0.003f;                                // quieter windows are not analysed
constexpr float kDipThreshold = 0.15f;                            // normalised difference that counts as a period
constexpr double kLowestSearchHz = 28.0;                          // longest lag: rate / 28
constexpr double kHighestSearchHz = 520.0;                        // shortest lag: rate / 520
constexpr float kMinReportHz = 25.0f;
constexpr float kMaxReportHz = 600.0f;
} // namespace

PitchDetector::PitchDetector()
    : fifoBuffer (kQueueCapacity, 0.0f),
      window (kWindowSize, 0.0f),
      yin (kMaxTau + 2, 0.0f) // the largest lag range any rate needs, so analysis never allocates
{
}

void PitchDetector::prepare (double fs)
{
    // An unusable rate leaves identity filters and a zero analysis rate: no estimate, no NaN.
    const bool usable = fs > 0.0 && std::isfinite (fs);
    const double r = usable ? std::round (fs / kTargetRateHz) : 1.0; // halves away from zero
    decimation = r < 2.0 ? 1 : static_cast<int> (std::min (r, kMaxDecimation));
    const double rate = usable ? fs / decimation : 0.0;

    for (int i = 0; i < 2; ++i)
    {
        antiAlias[i] = Biquad {};
        if (usable)
            designLowPass (antiAlias[i], fs, std::min (kMaxCornerRatio * fs, kMaxCornerHz), kAntiAliasDivisor[i]);
    }
    decimationCount = 0;

    // Everything queued so far is stale; analyse() skips it and clears the window.
    resetMark.store (queuedTotal, std::memory_order_relaxed);
    preparedRate.store (rate, std::memory_order_relaxed);
    resetPending.store (true, std::memory_order_release);
}

void PitchDetector::push (const float* samples, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        float y = antiAlias[1].process (antiAlias[0].process (samples[i]));

        // A NaN or infinity would stick in the filter state and silence the tuner until the next prepare.
        if (! std::isfinite (y))
        {
            antiAlias[0].reset();
            antiAlias[1].reset();
            y = 0.0f;
        }

        if (++decimationCount < decimation)
            continue;
        decimationCount = 0;

        int start1, size1, start2, size2;
        fifo.prepareToWrite (1, start1, size1, start2, size2);
        if (size1 == 0)
            continue; // queue full: drop, never wait for the reader

        fifoBuffer[static_cast<size_t> (start1)] = y;
        fifo.finishedWrite (1);
        ++queuedTotal;
    }
}

std::optional<float> PitchDetector::analyse()
{
    applyPendingReset();
    drainQueue();

    // A prepare() that ran during the drain may have mixed old and new samples into the window.
    while (applyPendingReset())
        drainQueue();

    return estimate();
}

void PitchDetector::clearWindow() noexcept
{
    std::fill (window.begin(), window.end(), 0.0f);
    windowFill = 0;
}

bool PitchDetector::applyPendingReset() noexcept
{
    if (! resetPending.exchange (false, std::memory_order_acquire))
        return false;

    const auto mark = resetMark.load (std::memory_order_relaxed);
    decimatedRate = preparedRate.load (std::memory_order_relaxed);

    // Skip the samples queued before the prepare that are still waiting.
    if (mark > drainedTotal)
    {
        const auto stale = static_cast<int> (std::min<std::uint64_t> (mark - drainedTotal,
                                                                      static_cast<std::uint64_t> (fifo.getNumReady())));
        fifo.finishedRead (stale);
        drainedTotal += static_cast<std::uint64_t> (stale);
    }

    std::fill (window.begin(), window.end(), 0.0f);
    windowFill = 0;
    return true;
}

void PitchDetector::drainQueue() noexcept
{
    int start1, size1, start2, size2;
    fifo.prepareToRead (kQueueCapacity, start1, size1, start2, size2);
    appendRun (fifoBuffer.data() + start1, size1);
    appendRun (fifoBuffer.data() + start2, size2);
    fifo.finishedRead (size1 + size2);
    drainedTotal += static_cast<std::uint64_t> (size1 + size2);
}

void PitchDetector::appendRun (const float* run, int count) noexcept
{
    if (count <= 0)
        return;

    if (count >= kWindowSize)
    {
        std::copy (run + count - kWindowSize, run + count, window.begin());
        windowFill = kWindowSize;
        return;
    }

    std::copy (window.begin() + count, window.end(), window.begin());
    std::copy (run, run + count, window.end() - count);
    windowFill = std::min (windowFill + count, kWindowSize);
}

std::optional<float> PitchDetector::estimate()
{
    if (windowFill < kWindowSize)
        return std::nullopt;

    float peak = 0.0f;
    for (const float x : window)
        peak = std::max (peak, std::abs (x));
    if (peak < kMinPeak)
        return std::nullopt;

    // Lag range in doubles first: a nonsense rate must not overflow the int conversion.
    const int tauMax = static_cast<int> (std::min (std::trunc (decimatedRate / kLowestSearchHz), double (kMaxTau)));
    const double tauMinD = std::max (2.0, std::trunc (decimatedRate / kHighestSearchHz));
    if (tauMinD > tauMax)
        return std::nullopt;
    const int tauMin = static_cast<int> (tauMinD);

    // Difference function, then cumulative mean normalisation.
    const float* w = window.data();
    yin[0] = 1.0f;
    for (int tau = 1; tau <= tauMax + 1; ++tau)
    {
        float sum = 0.0f;
        for (int i = 0; i < kDifferenceLength; ++i)
        {
            const float d = w[i] - w[i + tau];
            sum += d * d;
        }
        yin[static_cast<size_t> (tau)] = sum;
    }

    float runningSum = 0.0f;
    for (int tau = 1; tau <= tauMax + 1; ++tau)
    {
        auto& v = yin[static_cast<size_t> (tau)];
        runningSum += v;
        v = runningSum > 0.0f ? v * static_cast<float> (tau) / runningSum : 1.0f;
    }

    int tau = tauMin;
    while (tau <= tauMax && yin[static_cast<size_t> (tau)] >= kDipThreshold)
        ++tau;
    if (tau > tauMax)
        return std::nullopt;

    // Walk down to the bottom of the dip.
    while (tau < tauMax && yin[static_cast<size_t> (tau)] > yin[static_cast<size_t> (tau + 1)])
        ++tau;

    const float a = yin[static_cast<size_t> (tau - 1)];
    const float b = yin[static_cast<size_t> (tau)];
    const float c = yin[static_cast<size_t> (tau + 1)];
    const float den = a - 2.0f * b + c;
    float shift = std::abs (den) > 1.0e-9f ? 0.5f * (a - c) / den : 0.0f;
    shift = std::clamp (shift, -0.5f, 0.5f);

    const auto f = static_cast<float> (decimatedRate / (tau + static_cast<double> (shift)));
    if (f > kMinReportHz && f < kMaxReportHz)
        return f;
    return std::nullopt;
}
} // namespace vxb
