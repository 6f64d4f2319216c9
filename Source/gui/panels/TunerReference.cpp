/*
 * Starts at the default reference; setHz clamps and broadcasts synchronously only on a real
 * change.
 */
#include "gui/panels/TunerReference.h"

#include "dsp/NoteName.h"

TunerReference::TunerReference() : current ((int) vxb::kDefaultReferenceHz) {}

void TunerReference::setHz (int hz)
{
    // Clamping first means an out-of-range value equal to the clamped current one sends nothing.
    hz = juce::jlimit ((int) vxb::kMinReferenceHz, (int) vxb::kMaxReferenceHz, hz);
    if (hz == current)
        return;
    current = hz;
    sendSynchronousChangeMessage();
}
