/*
 * Builds the kernel table for one instruction set S: the voice kernel, log10 and exp10 over float
 * arrays, and the half-band up and down kernels. Both log10 and exp10 go through map, which
 * handles whole vectors directly and sends any leftover samples through a zeroed, aligned buffer,
 * so no load or store reaches past n.
 */
#pragma once

#include "dsp/HalfBandKernel.h"
#include "dsp/Kernels.h"
#include "dsp/VectorMath.h"
#include "dsp/VoiceKernel.h"

// The kernel table for one instruction set S.
namespace vxb::kernels
{
template <class S>
struct VectorKernels
{
    using M = vmath::VectorMath<S>;
    static constexpr int kLanes = S::kFloatLanes;

    static void voices (AmpChannel* amps, GrindChannel* grinds, float* const* samples, int numChannels, int numSamples,
                        bool withGrind) noexcept
    {
        VoiceKernel<S>::process (amps, grinds, samples, numChannels, numSamples, withGrind);
    }

    // out[i] = fn (in[i]) vector by vector; the last partial vector goes through a copy.
    template <class Fn>
    static void map (const float* in, float* out, int n, Fn&& fn) noexcept
    {
        int i = 0;
        for (; i + kLanes <= n; i += kLanes)
            S::store (out + i, fn (S::load (in + i)));
        if (i < n)
        {
            // With 8 lanes and n = 13, the loop covers samples 0..7; the last 5 are copied here,
            // and the 3 spare lanes stay zero.
            alignas (32) float tail[kLanes] {};
            for (int k = 0; k < n - i; ++k)
                tail[k] = in[i + k];
            S::store (tail, fn (S::load (tail)));
            for (int k = 0; k < n - i; ++k)
                out[i + k] = tail[k];
        }
    }

    static void log10 (const float* in, float* out, int n) noexcept
    {
        map (in, out, n, [] (typename S::F x) { return M::log10 (x); });
    }

    static void exp10 (const float* in, float* out, int n) noexcept
    {
        map (in, out, n, [] (typename S::F x) { return M::exp10 (x); });
    }

    static constexpr Table table (Isa isa) noexcept
    {
        // Aggregate initialisation, so the entries fill Table's members in declaration order.
        return { isa, voices, log10, exp10, HalfBandKernel<S>::up, HalfBandKernel<S>::down };
    }
};
} // namespace vxb::kernels
