// Arbitrary bytes as a saved plug-in state: must never crash, and an unusable block must
// change nothing.
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>

namespace
{
struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juce;
    VextromBassProcessor proc;
    juce::MemoryBlock defaults;

    Fixture() { proc.getStateInformation (defaults); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Fixture f;
    const int n = (int) std::min<size_t> (size, 1 << 20);

    f.proc.setStateInformation (f.defaults.getData(), (int) f.defaults.getSize());
    const bool usable = VextromBassProcessor::isUsableState (data, n);
    f.proc.setStateInformation (data, n);

    juce::MemoryBlock after;
    f.proc.getStateInformation (after);
    if (! usable && after != f.defaults)
        std::abort(); // an unusable block changed the state

    // Whatever was restored must survive a second round trip unchanged.
    if (usable)
    {
        f.proc.setStateInformation (after.getData(), (int) after.getSize());
        juce::MemoryBlock again;
        f.proc.getStateInformation (again);
        if (again != after)
            std::abort();
    }
    return 0;
}
