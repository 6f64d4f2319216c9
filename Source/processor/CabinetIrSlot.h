#pragma once

#include "dsp/CabinetConvolver.h"
#include "dsp/CabinetSwitch.h"
#include "processor/CabinetIr.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// Where the cabinet impulse response lives between the message thread and the audio thread.
// The message side (loading, forgetting, the state block, presets, prepareToPlay) keeps the
// response as loaded and builds a convolver for the session's rate; the audio side takes it
// through one atomic pointer and hands the one it faded out back through another, so the audio
// thread never allocates, frees, locks or waits. The message side frees what comes back.
namespace gravelo::cabinet
{
class ImpulseSlot
{
public:
    ImpulseSlot() = default;
    ~ImpulseSlot();

    // Message side (any thread but the audio thread; calls are serialised here).
    // The response to play from now on, or null for the built-in cab. Builds its convolver when
    // the session's rate is known (else prepare() does).
    void set (std::shared_ptr<const ImpulseResponse> response);
    std::shared_ptr<const ImpulseResponse> get() const;
    // While the audio thread is stopped: the rate, and the switch set up to play the current
    // response at once (no fade), every convolver built for an older rate freed.
    void prepare (double sampleRate, vxb::CabinetSwitch& cabinet);
    // Frees the convolver the audio side handed back, if any.
    void collect();
    // Frees everything, the switch's convolvers included (the audio thread has stopped for good).
    void release (vxb::CabinetSwitch& cabinet);

    // Audio side, once per block before the chain runs.
    void exchange (vxb::CabinetSwitch& cabinet) noexcept;

private:
    std::unique_ptr<vxb::CabinetConvolver> build (const ImpulseResponse* response) const;
    void publish (std::unique_ptr<vxb::CabinetConvolver> next);

    mutable juce::CriticalSection lock; // the message side's own, never taken by the audio thread
    std::shared_ptr<const ImpulseResponse> current;
    double rate = 0.0;

    std::atomic<vxb::CabinetConvolver*> pending { nullptr }; // message -> audio
    std::atomic<vxb::CabinetConvolver*> retired { nullptr }; // audio -> message
    vxb::CabinetConvolver* heldBack = nullptr;               // audio side: faded out, not handed back yet
};
} // namespace gravelo::cabinet
