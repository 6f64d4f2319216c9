/*
 * load asks a JUCE hosting format for the plug-in types at a file or URI and instantiates the
 * first one, returning format, instance and error together so the caller keeps the format alive.
 * exposeBuiltLv2Bundle links the built LV2 bundle into a scratch home, and setSwitch sets a
 * parameter found by its reported name.
 */
#include "PeerPlugins.h"

#include <cstdlib>

namespace gravelo::peers
{
namespace
{
LoadedPlugin load (std::unique_ptr<juce::AudioPluginFormat> format, const juce::String& fileOrUri,
                   double sampleRate, int blockSize)
{
    LoadedPlugin loaded;
    loaded.format = std::move (format);

    juce::OwnedArray<juce::PluginDescription> types;
    loaded.format->findAllTypesForFile (types, fileOrUri);
    // With no types found, the instance stays null and only the error is set.
    if (types.isEmpty())
    {
        loaded.error = loaded.format->getName() + " host found no plug-in at " + fileOrUri;
        return loaded;
    }

    // When a file holds several types, only the first is used.
    loaded.instance = loaded.format->createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, loaded.error);
    // Guarantees a message on every failure, even when JUCE left the error empty.
    if (loaded.instance == nullptr && loaded.error.isEmpty())
        loaded.error = "could not create an instance of " + fileOrUri;
    return loaded;
}
} // namespace

juce::String exposeBuiltLv2Bundle (const juce::File& scratchHome)
{
    const juce::File bundle (GRAVELO_LV2_BUNDLE);
    if (! bundle.getChildFile ("manifest.ttl").existsAsFile())
        return "no built LV2 bundle at " + bundle.getFullPathName();

    const auto link = scratchHome.getChildFile (".lv2").getChildFile (bundle.getFileName());
    // Both the folder and the link must succeed; the second argument replaces any link already
    // there.
    if (! (link.getParentDirectory().createDirectory() && bundle.createSymbolicLink (link, true)))
        return "cannot link the LV2 bundle into " + link.getFullPathName();

    // Overwrites HOME for the rest of the process; the config folder moves under the scratch home
    // too.
    setenv ("HOME", scratchHome.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", scratchHome.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    return {};
}

LoadedPlugin loadLv2 (const juce::String& uri, double sampleRate, int blockSize)
{
    return load (std::make_unique<juce::LV2PluginFormat>(), uri, sampleRate, blockSize);
}

LoadedPlugin loadVst3 (const juce::String& bundlePath, double sampleRate, int blockSize)
{
    return load (std::make_unique<juce::VST3PluginFormat>(), bundlePath, sampleRate, blockSize);
}

bool setSwitch (juce::AudioPluginInstance& instance, const juce::String& name, bool on)
{
    for (auto* p : instance.getParameters())
        if (p->getName (128) == name)
        {
            p->setValueNotifyingHost (on ? 1.0f : 0.0f);
            return true;
        }
    return false;
}
} // namespace gravelo::peers
