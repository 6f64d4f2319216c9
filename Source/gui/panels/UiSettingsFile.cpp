/*
 * Reads and writes the per-computer settings XML. Every read goes through readRoot, which rejects
 * missing, empty or oversized files before loading and parsing, and the two readers then take one
 * attribute each. Writers read the current settings first, change one field and rewrite the whole
 * file, so the other setting survives a write but any extra attributes or elements do not.
 */
#include "gui/panels/UiSettingsFile.h"

#include "dsp/NoteName.h"
#include "util/UntrustedXml.h"

namespace gravelo::ui
{
namespace
{
// Anything larger is treated as unreadable and is never loaded into memory.
constexpr juce::int64 kMaxSettingsBytes = 64 * 1024; // the real file is under 200 bytes
constexpr const char* kLightMode = "lightMode";
constexpr const char* kTunerReference = "tunerReference";
constexpr int kDefaultReference = (int) vxb::kDefaultReferenceHz;

std::unique_ptr<juce::XmlElement> readRoot (const juce::File& file)
{
    // The size check also keeps devices and pipes (size 0) from being opened at all.
    const auto size = file.existsAsFile() ? file.getSize() : 0;
    if (size <= 0 || size > kMaxSettingsBytes)
        return nullptr;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return nullptr;

    // A null result gives nullopt from the readers and defaults in settingsIn.
    return gravelo::parseUntrustedXml (bytes.getData(), bytes.getSize());
}

int referenceIn (const juce::XmlElement& root)
{
    const auto text = root.getStringAttribute (kTunerReference).trim();
    // Only plain digits count: "442" reads 442, while "+442", "442.5" or an empty value give the
    // default.
    if (text.isEmpty() || ! text.containsOnly ("0123456789"))
        return kDefaultReference;
    // A number past the tuner's range is clamped to its nearest end rather than refused.
    return juce::jlimit ((int) vxb::kMinReferenceHz, (int) vxb::kMaxReferenceHz, text.getIntValue());
}

struct Settings
{
    bool light = false;
    int reference = kDefaultReference;
};

Settings settingsIn (const juce::File& file)
{
    Settings settings;
    if (const auto root = readRoot (file))
    {
        settings.light = root->getBoolAttribute (kLightMode, false);
        settings.reference = referenceIn (*root);
    }
    return settings;
}

bool write (const juce::File& file, const Settings& settings)
{
    if (file.getParentDirectory().createDirectory().failed())
        return false;

    juce::XmlElement root ("GraveloSettings");
    root.setAttribute (kLightMode, settings.light ? 1 : 0);
    if (settings.reference != kDefaultReference)
        root.setAttribute (kTunerReference, settings.reference);
    // writeTo replaces the whole file with this one element.
    return root.writeTo (file, juce::XmlElement::TextFormat());
}
} // namespace

juce::File uiSettingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("Drovane")
        .getChildFile ("Gravelo")
        .getChildFile ("settings.xml");
}

std::optional<bool> readLightMode (const juce::File& file)
{
    if (const auto root = readRoot (file))
        return root->getBoolAttribute (kLightMode, false);
    return std::nullopt;
}

std::optional<int> readTunerReference (const juce::File& file)
{
    if (const auto root = readRoot (file))
        return referenceIn (*root);
    return std::nullopt;
}

bool writeLightMode (const juce::File& file, bool light)
{
    // A missing or unreadable file gives the defaults here, so writing the theme then stores the
    // default reference as well.
    auto settings = settingsIn (file);
    settings.light = light;
    return write (file, settings);
}

bool writeTunerReference (const juce::File& file, int hz)
{
    auto settings = settingsIn (file);
    settings.reference = juce::jlimit ((int) vxb::kMinReferenceHz, (int) vxb::kMaxReferenceHz, hz);
    return write (file, settings);
}
} // namespace gravelo::ui
