/*
 * Supplies the scalar fallback kernels and picks which instruction-set table the signal chain
 * calls. The plain functions run each stage one sample at a time and together form kPlain.
 * detectIsa() is read once into kBest. tableFor() clamps a requested Isa to what runs and maps it
 * to one of the per-set table getters. active() returns the table that select() stored in chosen,
 * or the best table if select() has not stored one yet.
 */
#include "dsp/Kernels.h"

#include <atomic>
#include <cmath>

namespace vxb::kernels
{
namespace
{
// Amp and grind both read the same input x[i], and their outputs are summed before x[i] is
// overwritten, so the grind never sees the amp's result.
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

// This is std::log10 with no guard: zero gives -inf and a negative gives NaN, so the table's
// contract covers positive normal inputs only.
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

// One branch of sections for one sample, in the order JUCE's oversampler runs it.
float plainBranch (const float* alpha, float* s, int sections, float x) noexcept
{
    // A chain of first-order allpass sections, with one state s[k] per section; each section's
    // output feeds the next. Example: alpha 0.5, s 0, x 1 gives y 0.5 and a new s of 1 - 0.25 =
    // 0.75.
    for (int k = 0; k < sections; ++k)
    {
        const float y = alpha[k] * x + s[k];
        s[k] = x - alpha[k] * y;
        x = y;
    }
    return x;
}

void plainHalfBandUp (const HalfBand& band, HalfBandState& state, const float* in, float* out, int n) noexcept
{
    // The delayed branch's coefficients and states start kBranchLanes entries after the direct
    // branch's, so each array holds both branches.
    constexpr int hi = HalfBand::kBranchLanes;
    for (int i = 0; i < n; ++i)
    {
        // Each input feeds both branches: the direct branch writes the even output and the delayed
        // branch the odd one, so out must hold 2n samples.
        out[2 * i] = plainBranch (band.alpha, state.s, band.direct, in[i]);
        out[2 * i + 1] = plainBranch (band.alpha + hi, state.s + hi, band.delayed, in[i]);
    }
    // The states are snapped once per run, not once per sample.
    state.snapToZero();
}

void plainHalfBandDown (const HalfBand& band, HalfBandState& state, const float* in, float* out, int n) noexcept
{
    constexpr int hi = HalfBand::kBranchLanes;
    // delay carries the delayed branch's last result across runs, so output i averages the
    // previous odd-sample branch with the current even one. Example: delay 0.2 and direct 0.4 give
    // 0.3.
    float delay = state.delay;
    for (int i = 0; i < n; ++i)
    {
        const float direct = plainBranch (band.alpha, state.s, band.direct, in[2 * i]);
        out[i] = (delay + direct) * 0.5f;
        delay = plainBranch (band.alpha + hi, state.s + hi, band.delayed, in[2 * i + 1]);
    }
    state.delay = delay;
    state.snapToZero();
}

void plainFourTimesUp (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                       int numChannels, int n, float* scratch) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        // The first stage takes n samples to 2n in scratch, and the second takes those to 4n in
        // out; scratch is reused for each channel, so it needs room for 2n floats.
        plainHalfBandUp (f.up[0], states[ch].up[0], in[ch], scratch, n);
        plainHalfBandUp (f.up[1], states[ch].up[1], scratch, out[ch], 2 * n);
    }
}

void plainFourTimesDown (const FourTimesFilters& f, FourTimesState* states, const float* const* in, float* const* out,
                         int numChannels, int n, float* scratch) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        // The stages run in the reverse order of fourTimesUp: stage 1 takes 4n to 2n in scratch,
        // then stage 0 takes 2n to n.
        plainHalfBandDown (f.down[1], states[ch].down[1], in[ch], scratch, 2 * n);
        plainHalfBandDown (f.down[0], states[ch].down[0], scratch, out[ch], n);
    }
}

// The initialisers follow Table's field order: isa, voices, log10, exp10, fourTimesUp,
// fourTimesDown.
constexpr Table kPlain { Isa::plain, plainVoices, plainLog10, plainExp10, plainFourTimesUp, plainFourTimesDown };

// Whether isa belongs to this processor's family (plain belongs to every one).
bool sameFamily (Isa isa) noexcept
{
    if (isa == Isa::plain)
        return true;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return isa == Isa::sse2 || isa == Isa::avx2 || isa == Isa::avx512 || isa == Isa::avx512Wide;
#elif defined(__aarch64__) && defined(__ARM_NEON)
    return isa == Isa::neon;
#else
    return false;
#endif
}

// Set during static initialisation, so detectIsa() runs once per process.
const Isa kBest = detectIsa();

// Both AVX-512 widths run where either does; the order of the others is their order in Isa.
bool runs (Isa isa) noexcept
{
    // rank counts avx512Wide as avx512, so where either width is best both pass; every other value
    // compares by its position in Isa. Example: with kBest avx512, avx512Wide gets equal rank and
    // runs.
    const auto rank = [] (Isa i) { return i == Isa::avx512Wide ? static_cast<int> (Isa::avx512) : static_cast<int> (i); };
    // An Isa from the other family fails here even when it ranks lower.
    return sameFamily (isa) && rank (isa) <= rank (kBest);
}

// Holds only addresses of static tables, so a relaxed load sees a whole table or nullptr.
std::atomic<const Table*> chosen { nullptr };
} // namespace

Isa bestIsa() noexcept
{
    return kBest;
}

const Table& tableFor (Isa isa) noexcept
{
    // A request that doesn't run falls back to kBest itself.
    if (! runs (isa))
        isa = kBest;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (isa == Isa::avx512Wide)
        return avx512WideTable();
    if (isa == Isa::avx512)
        return avx512Table();
    if (isa == Isa::avx2)
        return avx2Table();
    if (isa == Isa::sse2)
        return sse2Table();
#elif defined(__aarch64__) && defined(__ARM_NEON)
    if (isa == Isa::neon)
        return neonTable();
#endif
    // Reached for Isa::plain and wherever no vector table is built.
    return kPlain;
}

const Table& active() noexcept
{
    const Table* t = chosen.load (std::memory_order_relaxed);
    // Until select() first stores a table, this looks the table up through tableFor() on every
    // call.
    return t != nullptr ? *t : tableFor (kBest);
}

Isa select (Isa isa) noexcept
{
    // Read before the store so that the previous table's isa is returned; select() may also store
    // a clamped table rather than the one requested.
    const Isa before = active().isa;
    chosen.store (&tableFor (isa));
    return before;
}
} // namespace vxb::kernels
