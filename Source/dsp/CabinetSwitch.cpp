/*
 * Tracks up to three borrowed convolvers: the one playing, the one fading out, and the one that
 * has finished fading and waits for its owner. switchTo starts a fade, process advances it run by
 * run and calls finishFade when it completes, and takeFadedOut returns the old convolver. switchTo
 * stays refused until that hand-back. Each side's output comes from path, which picks the built-in
 * cab's signal, the signal before the cab, or the convolved one mixed by the CAB share.
 */
#include "dsp/CabinetSwitch.h"

#include <algorithm>
#include <cmath>

namespace vxb
{
namespace
{
// A null pointer and an empty convolver both mean the built-in cab.
bool plays (const CabinetConvolver* c) noexcept
{
    return c != nullptr && ! c->isEmpty();
}
} // namespace

void CabinetSwitch::prepare (double sampleRate) noexcept
{
    fadeLength = std::max (1, (int) std::lround (kFadeSeconds * sampleRate));
    // A fade still running when the rate changes is landed at once rather than continued at the
    // new length.
    finishFade();
}

bool CabinetSwitch::switchTo (CabinetConvolver* next) noexcept
{
    if (! canSwitch())
        return false;
    outgoing = active;
    active = next;
    fadePosition = 0;
    fading = true;
    return true;
}

CabinetConvolver* CabinetSwitch::takeFadedOut() noexcept
{
    auto* done = fadedOut;
    fadedOut = nullptr;
    return done;
}

void CabinetSwitch::finishFade() noexcept
{
    fadePosition = fadeLength;
    if (! fading)
        return;
    fading = false;
    fadedOut = outgoing; // none is waiting: switchTo refuses while one is
    outgoing = nullptr;
}

bool CabinetSwitch::isBuiltInOnly() const noexcept
{
    return ! plays (active) && ! (fading && plays (outgoing));
}

bool CabinetSwitch::needsBothSides() const noexcept
{
    return (plays (active) && active->isStereo()) || (plays (outgoing) && outgoing->isStereo());
}

void CabinetSwitch::copySide (int from, int to) noexcept
{
    for (auto* c : { active, outgoing })
        if (plays (c))
            c->copySide (from, to);
}

void CabinetSwitch::clear() noexcept
{
    active = outgoing = fadedOut = nullptr;
    fadePosition = fadeLength;
    fading = false;
    convolving = false;
}

void CabinetSwitch::path (CabinetConvolver* convolver, int side, const float* builtIn, const float* beforeCab, float* out, int n, float cab) noexcept
{
    if (! plays (convolver))
    {
        std::copy (builtIn, builtIn + n, out);
        return;
    }
    if (! convolving)
    {
        // With a response loaded but CAB off, the section outputs the signal before the cab, not
        // the built-in cab's output.
        std::copy (beforeCab, beforeCab + n, out);
        return;
    }
    convolver->process (side, beforeCab, out, n);
    // At cab 0.5 the result is half the run before the cab and half the convolved one.
    if (cab != 1.0f)
        for (int i = 0; i < n; ++i)
            out[i] = (1.0f - cab) * beforeCab[i] + cab * out[i];
}

void CabinetSwitch::process (float* const* samples, const float* const* beforeCab, int numSides, int n, float cab) noexcept
{
    n = std::clamp (n, 0, kMaxRun);
    numSides = std::clamp (numSides, 0, kMaxSides);

    // CAB off: the responses rest; back on, they start from silence rather than from stale input.
    const bool wanted = cab > 0.0f;
    // Resets happen only on the step from off to on, which includes the first run after clear().
    if (wanted && ! convolving)
        for (auto* c : { active, outgoing })
            if (plays (c))
                c->reset();
    convolving = wanted;

    for (int side = 0; side < numSides; ++side)
    {
        float in[kMaxRun], out[kMaxRun];
        path (active, side, samples[side], beforeCab[side], in, n, cab);
        if (! fading)
        {
            std::copy (in, in + n, samples[side]);
            continue;
        }
        path (outgoing, side, samples[side], beforeCab[side], out, n, cab);
        int p = fadePosition;
        for (int i = 0; i < n; ++i)
        {
            // The step comes before the gain, so a 1440-sample fade (0.03 s at 48000 Hz) reaches g
            // = 1 on its 1440th sample.
            if (p < fadeLength)
                ++p;
            const float g = (float) p / (float) fadeLength;
            // (1 - g) old + g new: exactly the new one at g = 1.
            samples[side][i] = (1.0f - g) * out[i] + g * in[i];
        }
    }

    if (fading)
    {
        fadePosition = std::min (fadeLength, fadePosition + n);
        // Landing the fade moves the old convolver to fadedOut for its owner to take back.
        if (fadePosition == fadeLength)
            finishFade();
    }
}
} // namespace vxb
