/*
 * Loads the plug-in this build produced into JUCE's own VST3 or LV2 host, and maps the plug-in's
 * parameter table onto the host's parameters. For LV2, loadGravelo first refuses when an installed
 * copy would shadow the build, then links the built bundle into the scratch home. It then finds a
 * description and creates an instance, reporting each failure in HostedPlugin::error. Parameters
 * are matched by the ID each format derives from a table ID. Values convert linearly between plain
 * and normalised using the table's minimum and maximum.
 */
#include "HostedPlugin.h"

#include <cstdlib>
#include <cstring>

namespace gravelo::host
{
namespace
{
// Folders besides ~/.lv2 that JUCE's LV2 host loads, plus Debian's multiarch folder.
const char* const kSystemLv2Folders[] = { "/usr/lib/lv2", "/usr/local/lib/lv2", "/usr/lib64/lv2",
                                          "/usr/local/lib64/lv2", "/usr/lib/x86_64-linux-gnu/lv2" };

// JUCE's LV2 host finds plug-ins by URI in its default folders only: the built bundle is linked
// into the scratch home's .lv2 folder (main() points HOME at a scratch folder).
juce::String exposeBuiltLv2Bundle()
{
    const juce::File bundle (GRAVELO_LV2_BUNDLE);
    if (! bundle.getChildFile ("manifest.ttl").existsAsFile())
        return "no built LV2 bundle at " + bundle.getFullPathName();

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // Going on only when HOME names the scratch folder means a run without main's scratch setup
    // never writes a link into a real home.
    if (! juce::String (std::getenv ("HOME")).contains ("gravelo-host-home"))
        return "HOME is not the harness's scratch folder; refusing to touch " + home.getFullPathName();

    const auto link = home.getChildFile (".lv2").getChildFile (bundle.getFileName());
    // An existing link or file is left alone; otherwise the .lv2 folder is created and the link
    // made, with overwriting allowed.
    if (! link.exists() && ! (link.getParentDirectory().createDirectory() && bundle.createSymbolicLink (link, true)))
        return "cannot link the LV2 bundle into " + link.getFullPathName();

    // An empty string means success; every caller tests it with isNotEmpty.
    return {};
}

juce::String findDescription (juce::AudioPluginFormat& format, const juce::String& fileOrUri,
                              juce::PluginDescription& result)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, fileOrUri);
    if (types.isEmpty())
        return format.getName() + " host found no plug-in in " + fileOrUri;
    // Only the first type found is used.
    result = *types.getFirst();
    return {};
}
} // namespace

const char* formatName (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

Format otherFormat (Format format)
{
    return format == Format::vst3 ? Format::lv2 : Format::vst3;
}

juce::File findInstalledLv2Copy()
{
    const juce::String declaration = juce::String ("<") + GRAVELO_LV2_URI + ">";
    // Only bundle folders directly inside each system folder are checked, by looking for the URI
    // in angle brackets in their manifest.
    for (auto* folder : kSystemLv2Folders)
        for (const auto& bundle : juce::File (folder).findChildFiles (juce::File::findDirectories, false, "*.lv2"))
            if (bundle.getChildFile ("manifest.ttl").loadFileAsString().contains (declaration))
                return bundle;
    return {};
}

HostedPlugin loadGravelo (Format format, double sampleRate, int blockSize)
{
    HostedPlugin hosted;
    juce::String fileOrUri;

    if (format == Format::vst3)
    {
        hosted.format = std::make_unique<juce::VST3PluginFormat>();
        fileOrUri = GRAVELO_VST3_BUNDLE;
    }
    else
    {
        // Checked before linking because the LV2 host would otherwise load the installed copy
        // instead of the build.
        if (auto installed = findInstalledLv2Copy(); installed.exists())
        {
            hosted.error = "an installed LV2 bundle declares " GRAVELO_LV2_URI " and would shadow the build: "
                + installed.getFullPathName();
            return hosted;
        }
        // The error is assigned and tested in one step; an empty string lets loading continue.
        if (hosted.error = exposeBuiltLv2Bundle(); hosted.error.isNotEmpty())
            return hosted;

        // Created only now: it reads its search folders (and so HOME) on construction.
        hosted.format = std::make_unique<juce::LV2PluginFormat>();
        fileOrUri = GRAVELO_LV2_URI;
    }

    juce::PluginDescription description;
    if (hosted.error = findDescription (*hosted.format, fileOrUri, description); hosted.error.isNotEmpty())
        return hosted;

    // The format may fill error itself; the next line supplies a message only when it fails
    // without one.
    hosted.instance = hosted.format->createInstanceFromDescription (description, sampleRate, blockSize, hosted.error);
    if (hosted.instance == nullptr && hosted.error.isEmpty())
        hosted.error = "the " + hosted.format->getName() + " host could not create an instance";
    return hosted;
}

juce::String hostParameterId (Format format, const char* paramId)
{
    if (format == Format::lv2)
        return juce::String ("des:") + GRAVELO_LV2_URI + ":" + paramId;

    // JUCE's VST3 wrapper hashes the ID and clears the top bit (for Studio One).
    return juce::String (static_cast<juce::uint32> (juce::String (paramId).hashCode()) & 0x7fffffffu);
}

juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    // Anything not named "LV2" is treated as VST3.
    const auto format = instance.getPluginDescription().pluginFormatName == "LV2" ? Format::lv2 : Format::vst3;
    juce::Array<juce::AudioProcessorParameter*> result;
    for (const auto& info : params::kParams)
    {
        // Every host parameter is checked against this table entry, and each match is appended in
        // table order.
        for (int i = 0; i < instance.getParameters().size(); ++i)
            if (auto* hosted = instance.getHostedParameter (i); hosted->getParameterID() == hostParameterId (format, info.id))
                result.add (hosted);
        // After entry k the result must hold k + 1 parameters; if entry 2 matched nothing, the
        // size is 2, which is less than 3, and an empty array is returned.
        if (result.size() < static_cast<int> (&info - params::kParams.data()) + 1)
            return {}; // a parameter is missing
    }
    return result;
}

const params::ParamInfo& specOf (const char* paramId)
{
    for (const auto& info : params::kParams)
        if (std::strcmp (info.id, paramId) == 0)
            return info;
    // An unknown ID asserts in debug builds and falls back to the first entry.
    jassertfalse;
    return params::kParams.front();
}

juce::AudioProcessorParameter& hostParameter (juce::AudioPluginInstance& instance, const char* paramId)
{
    // The table index doubles as the index into ownParameters, which lists parameters in table
    // order.
    const auto index = static_cast<int> (&specOf (paramId) - params::kParams.data());
    return *ownParameters (instance)[index];
}

float toNormalised (const params::ParamInfo& info, float plainValue)
{
    // Example: with a range of 0 to 10, plain 3.3 gives 0.33; values outside the range are not
    // clamped.
    return (plainValue - info.minValue) / (info.maxValue - info.minValue);
}

float toPlain (const params::ParamInfo& info, float normalisedValue)
{
    return info.minValue + normalisedValue * (info.maxValue - info.minValue);
}

void setPlainValue (juce::AudioPluginInstance& instance, const char* paramId, float plainValue)
{
    auto& param = hostParameter (instance, paramId);
    // The gesture brackets make the change arrive as host automation would.
    param.beginChangeGesture();
    param.setValueNotifyingHost (toNormalised (specOf (paramId), plainValue));
    param.endChangeGesture();
}

float plainValueOf (juce::AudioPluginInstance& instance, const char* paramId)
{
    // Reads the host's normalised value and maps it back to the table's range.
    return toPlain (specOf (paramId), hostParameter (instance, paramId).getValue());
}
} // namespace gravelo::host
