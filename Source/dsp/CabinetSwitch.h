#pragma once

#include "dsp/CabinetConvolver.h"

// The cab section's last step: the built-in cab (the output EQ's high shelf) or a loaded
// impulse response, and a short crossfade whenever one takes over from the other or from an
// earlier response. With a response in place the CAB switch's share c mixes it in:
// (1 - c) x + c (h * x), x the signal before the cab, so CAB off is x itself as before.
// The switch holds the convolvers but does not own them: whoever hands one in takes it back
// through takeFadedOut() once it no longer plays. Runs of at most kMaxRun samples.
namespace vxb
{
class CabinetSwitch
{
public:
    static constexpr int kMaxRun = 32;
    static constexpr int kMaxSides = CabinetConvolver::kSides;
    static constexpr double kFadeSeconds = 0.03; // long enough not to click, short enough to feel immediate

    // The fade's length at this rate; a running fade lands at once.
    void prepare (double sampleRate) noexcept;

    // `next`, a convolver that has not run yet, takes over with a crossfade (an empty one: the
    // built-in cab). Refused (false) while a fade runs or the one faded out last has not been
    // taken back.
    bool switchTo (CabinetConvolver* next) noexcept;
    bool canSwitch() const noexcept { return ! fading && fadedOut == nullptr; }
    // The convolver that faded out completely, once; then nullptr.
    CabinetConvolver* takeFadedOut() noexcept;
    // Lands a running fade at once (a restored state sounds as saved from its first sample).
    void finishFade() noexcept;

    // What plays now and what fades out (either may be null: the built-in cab), for their owner.
    CabinetConvolver* current() const noexcept { return active; }
    CabinetConvolver* fadingOut() const noexcept { return outgoing; }
    // Without any response to play or to fade, process() would return its input: it need not run.
    bool isBuiltInOnly() const noexcept;
    // A stereo response plays: the two sides differ even for one input.
    bool needsBothSides() const noexcept;
    // Side `to` carries on from side `from` in every convolver.
    void copySide (int from, int to) noexcept;
    // Forgets every convolver without touching them (their owner has taken them back).
    void clear() noexcept;

    // samples: each side's output of the built-in cab, replaced in place by the section's output;
    // beforeCab: the same run before the cab. cab: the CAB switch's smoothed share, 0 .. 1.
    void process (float* const* samples, const float* const* beforeCab, int numSides, int n, float cab) noexcept;

    int fadeSamples() const noexcept { return fadeLength; }

private:
    void path (CabinetConvolver* convolver, int side, const float* builtIn, const float* beforeCab, float* out, int n, float cab) noexcept;

    CabinetConvolver* active = nullptr;
    CabinetConvolver* outgoing = nullptr;
    CabinetConvolver* fadedOut = nullptr;
    int fadeLength = 1;
    int fadePosition = 0;    // 0 .. fadeLength: how far `active` has come in
    bool fading = false;     // from `outgoing` (null: the built-in cab) to `active`
    bool convolving = false; // false while CAB is off: the convolvers rest and start again from silence
};
} // namespace vxb
