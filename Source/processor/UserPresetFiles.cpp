#include "processor/UserPresetFiles.h"
#include "util/UntrustedXml.h"

#include "processor/Parameters.h"

#include <cmath>

namespace gravelo::presets
{
namespace
{
// A preset file holds a dozen short lines and at most one cabinet impulse response (two
// seconds of two channels at up to 384 kHz, 8.2 MB in Base64); anything far larger is not one
// of ours.
constexpr juce::int64 kMaxPresetFileBytes = 16 << 20;

juce::File presetsRoot (const juce::File& appDataFolder)
{
    return appDataFolder.getChildFile ("Audio").getChildFile ("Presets");
}
} // namespace

juce::File userPresetFolderIn (const juce::File& appDataFolder)
{
    const auto folder = presetsRoot (appDataFolder).getChildFile ("Drovane").getChildFile ("Gravelo");
    const auto legacy = presetsRoot (appDataFolder).getChildFile ("Gravelo");

    if (! folder.exists() && legacy.isDirectory())
    {
        folder.getParentDirectory().createDirectory();
        legacy.moveFileTo (folder);
    }
    return folder;
}

bool isSafePresetName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf ("/\\");
}

juce::File presetFileIn (const juce::File& folder, const juce::String& name)
{
    if (folder == juce::File() || ! isSafePresetName (name))
        return {};

    // Built as one absolute path: getChildFile() would treat a leading '~' as a home folder.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + kPresetExtension);
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::StringArray listPresetNames (const juce::File& folder)
{
    juce::StringArray names;
    if (! folder.isDirectory())
        return names;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetExtension))
    {
        // Only names that lead back to this very file can be loaded, so only those are offered.
        const auto name = file.getFileNameWithoutExtension();
        if (presetFileIn (folder, name) == file)
            names.add (name);
    }
    names.sortNatural();
    return names;
}

namespace
{
std::unique_ptr<juce::XmlElement> refuse (juce::String* whyNot, const juce::String& reason)
{
    if (whyNot != nullptr)
        *whyNot = reason;
    return nullptr;
}
} // namespace

bool readPresetBytes (const juce::File& file, juce::MemoryBlock& bytes, juce::String* whyNot)
{
    // The size check also keeps devices and pipes (size 0) from being opened at all.
    if (! file.existsAsFile())
        return refuse (whyNot, "there is no such file") != nullptr;
    const auto size = file.getSize();
    if (size <= 0)
        return refuse (whyNot, "the file is empty") != nullptr;
    if (size > kMaxPresetFileBytes)
        return refuse (whyNot, "the file is far too large for a preset") != nullptr;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return refuse (whyNot, "the file cannot be read") != nullptr;
    bytes.reset();
    in.readIntoMemoryBlock (bytes, (ssize_t) size);
    return true;
}

std::unique_ptr<juce::XmlElement> parsePresetXml (const juce::MemoryBlock& bytes, juce::String* whyNot)
{
    auto xml = gravelo::parseUntrustedXml (bytes.getData(), bytes.getSize());
    if (xml == nullptr)
        return refuse (whyNot, "the file is not XML");
    if (! xml->getTagName().equalsIgnoreCase (kPresetRootTag))
        return refuse (whyNot, "the file holds <" + xml->getTagName() + ">, not a Gravelo preset");
    return xml;
}

std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file, juce::String* whyNot)
{
    juce::MemoryBlock bytes;
    if (! readPresetBytes (file, bytes, whyNot))
        return nullptr;
    return parsePresetXml (bytes, whyNot);
}

std::vector<StoredValue> storedValues (const juce::XmlElement& preset)
{
    std::vector<StoredValue> values;
    for (const auto* child : preset.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (kParamTag))
            continue;

        const auto id = child->getStringAttribute ("id");
        if (id.isEmpty() || isLeftOutOfPresets (id))
            continue;

        // "nan" parses as a number but must never reach a parameter; infinities are clamped later.
        const auto value = gravelo::parseUntrustedNumber (child->getStringAttribute ("value", "0"));
        values.push_back ({ id, std::isnan (value) ? 0.0 : value });
    }
    return values;
}

bool isLeftOutOfPresets (const juce::String& paramId)
{
    const auto* info = params::find (paramId);
    return info != nullptr && ! info->inPresets;
}

bool writePresetXml (const juce::XmlElement& preset, const juce::File& file)
{
    // Hidden and without the preset extension, so a temporary file left behind by a crash
    // never shows up as a preset.
    const auto temp = file.getParentDirectory().getChildFile (
        ".save-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");
    juce::TemporaryFile tempFile (file, temp);

    {
        juce::FileOutputStream out (tempFile.getFile());
        if (! out.openedOk())
            return false;

        preset.writeTo (out, juce::XmlElement::TextFormat());
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return tempFile.overwriteTargetFileWithTemporary();
}
} // namespace gravelo::presets
