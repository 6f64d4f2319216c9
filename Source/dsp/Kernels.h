#pragma once

#include "dsp/AmpChannel.h"
#include "dsp/GrindChannel.h"
#include "dsp/HalfBand.h"
#include "dsp/KernelChoice.h"

// The block kernels of the signal chain, built once per instruction set and chosen at run
// time from what the processor has. Every kernel computes what the plain per-sample code of
// its stage computes (AmpChannel::process, GrindChannel::process, std::log10, std::pow) to
// within a few units in the last place of float.
namespace vxb::kernels
{
struct Table
{
    Isa isa;

    // The amp channel of each channel over a run of oversampled samples in place, plus its
    // grind channel added when withGrind (both channels' states move on as process() would).
    void (*voices) (AmpChannel* amps, GrindChannel* grinds, float* const* samples, int numChannels, int numSamples,
                    bool withGrind) noexcept;

    // out[i] = log10 (in[i]) for positive normal in[i]; out[i] = 10^in[i]. In place is fine.
    void (*log10) (const float* in, float* out, int n) noexcept;
    void (*exp10) (const float* in, float* out, int n) noexcept;

    // 4x up (n samples of each channel to 4n) and down (4n back to n) through two half-band
    // stages, one state per channel; scratch holds fourTimesScratch (n) floats. Exactly the
    // arithmetic of juce::dsp::Oversampling's polyphase IIR stages, state snapping included.
    void (*fourTimesUp) (const FourTimesFilters& filters, FourTimesState* states, const float* const* in,
                         float* const* out, int numChannels, int n, float* scratch) noexcept;
    void (*fourTimesDown) (const FourTimesFilters& filters, FourTimesState* states, const float* const* in,
                           float* const* out, int numChannels, int n, float* scratch) noexcept;
};

// The fastest kernels this processor runs (detectIsa(), KernelChoice.h), found once.
Isa bestIsa() noexcept;

// The kernels for an instruction set, or for the best one below it that the processor runs;
// for one of another processor family (SSE2 on aarch64, NEON on x86-64), those of bestIsa().
// Where AVX-512 runs, both of its widths do.
const Table& tableFor (Isa isa) noexcept;

// The kernels the signal chain uses: those of bestIsa() unless select() chose others.
const Table& active() noexcept;

// Makes the chain use another instruction set (clamped to what the processor runs) and
// returns the one it used before. Not for the audio thread; tests use it to run every path.
Isa select (Isa isa) noexcept;

// Per instruction set (KernelsSse2.cpp, KernelsAvx2.cpp, KernelsAvx512.cpp, KernelsNeon.cpp),
// each built only for its own processor family.
const Table& sse2Table() noexcept;
const Table& avx2Table() noexcept;
const Table& avx512Table() noexcept;
const Table& avx512WideTable() noexcept;
const Table& neonTable() noexcept;
} // namespace vxb::kernels
