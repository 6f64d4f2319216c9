#include "dsp/Kernels.h"

#include <atomic>
#include <cmath>

namespace vxb::kernels
{
namespace
{
void plainVoices (AmpChannel* amps, GrindChannel* grinds, float* const* samples, int numChannels, int numSamples,
                  bool withGrind) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* x = samples[ch];
        for (int i = 0; i < numSamples; ++i)
        {
            float y = amps[ch].process (x[i]);
            if (withGrind)
                y += grinds[ch].process (x[i]);
            x[i] = y;
        }
    }
}

void plainAmpClip (const float* in, float* out, int n, float gain, float p, float inverseP) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = AmpChannel::clip (in[i] * gain, p, inverseP);
}

void plainGrindClip (const float* in, float* out, int n, float gain) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::tanh (GrindChannel::kSecondStageSlope * GrindChannel::clip (in[i] * gain));
}

void plainLog10 (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::log10 (in[i]);
}

void plainExp10 (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::pow (10.0f, in[i]);
}

constexpr Table kPlain { Isa::plain, plainVoices, plainAmpClip, plainGrindClip, plainLog10, plainExp10 };

Isa detect() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // AVX-512 would gain nothing here: the cascades are bound by their recursions, not by
    // the width of the vectors.
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return Isa::avx2;
    return Isa::sse2;
#else
    return Isa::plain;
#endif
}

const Isa kBest = detect();
std::atomic<const Table*> chosen { nullptr };
} // namespace

Isa bestIsa() noexcept
{
    return kBest;
}

const Table& tableFor (Isa isa) noexcept
{
    if (static_cast<int> (isa) > static_cast<int> (kBest))
        isa = kBest;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (isa == Isa::avx2)
        return avx2Table();
    if (isa == Isa::sse2)
        return sse2Table();
#endif
    return kPlain;
}

const Table& active() noexcept
{
    const Table* t = chosen.load (std::memory_order_relaxed);
    return t != nullptr ? *t : tableFor (kBest);
}

Isa select (Isa isa) noexcept
{
    const Isa before = active().isa;
    chosen.store (&tableFor (isa));
    return before;
}
} // namespace vxb::kernels
