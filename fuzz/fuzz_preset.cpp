// Arbitrary file content as a user preset file: loading must never crash, never touch the
// trims, and a file that cannot be loaded must change nothing.
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>

namespace
{
struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile home { "gravelo-fuzz-home" };
    std::unique_ptr<VextromBassProcessor> proc;
    juce::File presetFile;
    juce::MemoryBlock defaults;

    Fixture()
    {
        // Never the real home.
        home.getFile().createDirectory();
        setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.getFile().getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        proc = std::make_unique<VextromBassProcessor>();
        auto folder = proc->getUserPresetFolder();
        folder.createDirectory();
        presetFile = folder.getChildFile ("Fuzz.gravelo");
        proc->apvts.getParameter ("input")->setValueNotifyingHost (0.25f);
        proc->apvts.getParameter ("output")->setValueNotifyingHost (0.75f);
        proc->getStateInformation (defaults);
    }
    ~Fixture() { home.getFile().deleteRecursively(); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Fixture f;
    auto& proc = *f.proc;
    proc.setStateInformation (f.defaults.getData(), (int) f.defaults.getSize());

    f.presetFile.replaceWithData (data, size);
    const float input = proc.apvts.getRawParameterValue ("input")->load();
    const float output = proc.apvts.getRawParameterValue ("output")->load();
    const bool loaded = proc.loadUserPreset ("Fuzz");

    if (proc.apvts.getRawParameterValue ("input")->load() != input
        || proc.apvts.getRawParameterValue ("output")->load() != output)
        std::abort(); // presets never change the trims

    juce::MemoryBlock after;
    proc.getStateInformation (after);
    if (! loaded && after != f.defaults)
        std::abort(); // a failed load changed something
    return 0;
}
