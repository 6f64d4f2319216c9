#include "processor/CabinetIrSlot.h"

#include "dsp/Resampler.h"

#include <vector>

namespace gravelo::cabinet
{
ImpulseSlot::~ImpulseSlot()
{
    delete pending.exchange (nullptr);
    delete retired.exchange (nullptr);
    delete heldBack;
}

std::unique_ptr<vxb::CabinetConvolver> ImpulseSlot::build (const ImpulseResponse* response) const
{
    // No response: an empty convolver, which stands for the built-in cab.
    if (response == nullptr || rate <= 0.0)
        return std::make_unique<vxb::CabinetConvolver>();

    const auto& samples = response->samples;
    std::vector<std::vector<float>> channels;
    for (int ch = 0; ch < samples.getNumChannels(); ++ch)
        channels.push_back (vxb::resampleImpulseResponse (samples.getReadPointer (ch), samples.getNumSamples(), response->sampleRate, rate));
    const float* pointers[kMaxChannels] {};
    for (size_t ch = 0; ch < channels.size() && ch < (size_t) kMaxChannels; ++ch)
        pointers[ch] = channels[ch].data();
    return std::make_unique<vxb::CabinetConvolver> (pointers, (int) channels.size(), (int) channels.front().size());
}

void ImpulseSlot::publish (std::unique_ptr<vxb::CabinetConvolver> next)
{
    collect();
    // One not taken yet is replaced: only the newest matters.
    delete pending.exchange (next.release());
}

void ImpulseSlot::set (std::shared_ptr<const ImpulseResponse> response)
{
    const juce::ScopedLock sl (lock);
    if (response == nullptr && current == nullptr)
        return; // nothing to forget: the audio side is left exactly as it is
    current = std::move (response);
    if (rate > 0.0)
        publish (build (current.get()));
}

std::shared_ptr<const ImpulseResponse> ImpulseSlot::get() const
{
    const juce::ScopedLock sl (lock);
    return current;
}

void ImpulseSlot::prepare (double sampleRate, vxb::CabinetSwitch& cabinet)
{
    const juce::ScopedLock sl (lock);
    release (cabinet);
    rate = sampleRate;
    cabinet.prepare (sampleRate);
    if (current != nullptr)
    {
        // Installed at once: there is no sound to fade from.
        const bool taken = cabinet.switchTo (build (current.get()).release());
        cabinet.finishFade();
        delete cabinet.takeFadedOut();
        jassert (taken);
        juce::ignoreUnused (taken);
    }
}

void ImpulseSlot::collect()
{
    delete retired.exchange (nullptr);
}

void ImpulseSlot::release (vxb::CabinetSwitch& cabinet)
{
    delete pending.exchange (nullptr);
    collect();
    delete heldBack;
    heldBack = nullptr;
    delete cabinet.takeFadedOut();
    auto* active = cabinet.current();
    auto* outgoing = cabinet.fadingOut();
    cabinet.clear();
    delete active;
    if (outgoing != active)
        delete outgoing;
}

void ImpulseSlot::exchange (vxb::CabinetSwitch& cabinet) noexcept
{
    // Hand back what faded out; while the message side has not freed the last one, keep it.
    if (heldBack == nullptr)
        heldBack = cabinet.takeFadedOut();
    if (heldBack != nullptr)
    {
        vxb::CabinetConvolver* empty = nullptr;
        if (retired.compare_exchange_strong (empty, heldBack))
            heldBack = nullptr;
    }

    // Take the next one once the switch can fade to it (a fade runs to its end first).
    if (heldBack == nullptr && cabinet.canSwitch() && pending.load (std::memory_order_relaxed) != nullptr)
        if (auto* next = pending.exchange (nullptr))
            cabinet.switchTo (next);
}
} // namespace gravelo::cabinet
