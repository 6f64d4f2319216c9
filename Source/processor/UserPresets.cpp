/*
 * Gives the processor its user preset operations, each working in the folder under the user's
 * application data directory. The file work is done by presets:: helpers. The processor's part is
 * to keep userPresetName and presetReference in step with the disk, refreshing the reference
 * whenever the current preset was renamed, trashed, replaced or saved. Saving writes the real-unit
 * value of every ranged parameter that presets do not leave out, plus the cabinet impulse response
 * when one is loaded. Loading clamps each stored value into its parameter's range before handing
 * it to the host.
 */
#include "processor/PluginProcessor.h"

#include "processor/CabinetIrXml.h"
#include "processor/UserPresetFiles.h"
#include "util/DesktopTrash.h"

namespace presets = gravelo::presets;

juce::File VextromBassProcessor::getUserPresetFolder() const
{
    return presets::userPresetFolderIn (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
}

juce::StringArray VextromBassProcessor::getUserPresetNames() const
{
    return presets::listRealPresets (getUserPresetFolder(), presetFileCheck);
}

juce::Result VextromBassProcessor::renameUserPreset (const juce::String& from, const juce::String& to, bool replace)
{
    auto result = presets::renamePreset (getUserPresetFolder(), from, to, replace);
    if (result.wasOk() && userPresetName == from)
    {
        // Only a rename of the current preset moves the identity, and the new name goes through
        // legalPresetName, the same form saveUserPreset uses for file names.
        userPresetName = presets::legalPresetName (to);
        refreshPresetReference();
    }
    return result;
}

juce::Result VextromBassProcessor::deleteUserPreset (const juce::String& name)
{
    auto result = presets::trashPreset (getUserPresetFolder(), name, gravelo::homeTrash());
    if (result.wasOk() && userPresetName == name)
        refreshPresetReference(); // the pedal shows the last factory preset chosen, unmodified
    return result;
}

juce::Result VextromBassProcessor::exportUserPreset (const juce::String& name, const juce::File& destination) const
{
    return presets::exportPreset (getUserPresetFolder(), name, destination);
}

juce::Result VextromBassProcessor::importUserPreset (const juce::File& source, bool replace, juce::String& importedAs)
{
    auto result = presets::importPreset (getUserPresetFolder(), source, replace, importedAs);
    if (result.wasOk() && userPresetName == importedAs)
        refreshPresetReference(); // the current preset was replaced
    return result;
}

bool VextromBassProcessor::saveUserPreset (const juce::String& name)
{
    const auto legalName = presets::legalPresetName (name);
    const auto folder = getUserPresetFolder();
    const auto file = presets::presetFileIn (folder, legalName);
    // An empty File means even the legal name cannot name a file directly in the folder, so
    // nothing is written.
    if (file == juce::File())
        return false;

    juce::XmlElement preset (presets::kPresetRootTag);
    preset.setAttribute ("name", legalName);

    for (auto* p : getParameters())
    {
        const auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (param == nullptr || presets::isLeftOutOfPresets (param->getParameterID()))
            continue;

        auto* child = preset.createNewChildElement (presets::kParamTag);
        child->setAttribute ("id", param->getParameterID());
        // Stored in the parameter's own units, not 0..1, which is why loadUserPreset converts back
        // with convertTo0to1.
        child->setAttribute ("value", (double) param->convertFrom0to1 (param->getValue()));
    }
    // The cabinet impulse response travels with the preset, so a shared preset sounds the same.
    if (const auto response = cabinetSlot.get())
        preset.addChildElement (gravelo::cabinet::toXml (*response).release());

    // The folder is created only now, and userPresetName changes only after the write succeeded,
    // so a failed save leaves the identity as it was.
    if (folder.createDirectory().failed() || ! presets::writePresetXml (preset, file))
        return false;

    userPresetName = legalName;
    refreshPresetReference();
    return true;
}

bool VextromBassProcessor::loadUserPreset (const juce::String& name)
{
    const auto xml = presets::readPresetXml (presets::presetFileIn (getUserPresetFolder(), name));
    if (xml == nullptr)
        return false;

    for (const auto& v : presets::storedValues (*xml))
    {
        if (auto* param = apvts.getParameter (v.id))
        {
            // Clamped in double first: a huge value must not overflow on its way to float.
            const auto& range = param->getNormalisableRange();
            // For a range of 0 to 10, a stored 1e300 becomes 10 before the float cast.
            const auto value = (float) juce::jlimit ((double) range.start, (double) range.end, v.value);
            param->setValueNotifyingHost (param->convertTo0to1 (value));
        }
    }
    // Applied after the parameters; a preset without a cabinet element clears any loaded response,
    // as takeCabinetIrFrom sets an empty slot then.
    takeCabinetIrFrom (*xml);

    // The name is kept as given, not through legalPresetName; presetFileIn has already refused
    // unsafe names.
    userPresetName = name;
    refreshPresetReference();
    return true;
}
