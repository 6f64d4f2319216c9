/*
 * Implements the preset library's file operations on top of the shared preset file helpers: each
 * operation resolves a name to a file in the folder, confirms that file reads as a preset, then
 * writes or moves it and returns a juce::Result with a one-line reason on failure. PresetFileCheck
 * keeps a per-path cache keyed on size and modification time, so listRealPresets parses only files
 * that changed since the previous listing. Rename, import and export all validate before writing
 * anything, and import and export replace the target file through a temporary file.
 */
#include "processor/PresetLibrary.h"

#include "processor/UserPresetFiles.h"
#include "util/DesktopTrash.h"

namespace gravelo::presets
{
namespace
{
juce::String quoted (const juce::String& name) { return "\"" + name + "\""; }
} // namespace

// The cache's default size of -1 matches no real file size, so the first sighting of a path is
// always parsed. Entries are never removed, so a deleted file keeps its entry until a later file
// with that path differs in size or time.
bool PresetFileCheck::isPreset (const juce::File& file)
{
    const auto modified = file.getLastModificationTime();
    const auto size = file.getSize();
    auto& entry = seen[file.getFullPathName()];
    if (entry.size != size || entry.modified != modified)
        entry = { modified, size, readPresetXml (file) != nullptr };
    return entry.preset;
}

juce::StringArray listRealPresets (const juce::File& folder, PresetFileCheck& check)
{
    juce::StringArray names;
    for (const auto& name : listPresetNames (folder))
        if (check.isPreset (presetFileIn (folder, name)))
            names.add (name);
    return names;
}

juce::String legalPresetName (const juce::String& typed)
{
    const auto name = juce::File::createLegalFileName (typed.trim());
    // Dots, blanks and punctuation alone name nothing a player could find again ("..", "-").
    // Anything beyond ASCII counts as a letter: names in any script are welcome.
    bool hasLetterOrDigit = false;
    // The loop stops at the first qualifying character, so "..", "-" or "   " yield an empty name,
    // while "é" or "a.b" pass.
    for (auto p = name.getCharPointer(); ! p.isEmpty() && ! hasLetterOrDigit; ++p)
        hasLetterOrDigit = *p > 127 || juce::CharacterFunctions::isLetterOrDigit (*p);
    return hasLetterOrDigit && isSafePresetName (name) ? name : juce::String();
}

juce::Result renamePreset (const juce::File& folder, const juce::String& from, const juce::String& to, bool replace)
{
    const auto source = presetFileIn (folder, from);
    const auto name = legalPresetName (to);
    if (name.isEmpty())
        return juce::Result::fail ("Type a name with letters or digits.");
    const auto target = presetFileIn (folder, name);

    // The source is read and checked before anything is written, so a file that does not parse is
    // left untouched and never copied under the new name.
    juce::String why;
    auto xml = readPresetXml (source, &why);
    if (xml == nullptr)
        return juce::Result::fail ("Could not rename " + quoted (from) + ": " + why + ".");
    // When target equals source, the name is unchanged and only the name attribute inside the file
    // is rewritten in place.
    if (target.exists() && target != source && ! replace)
        return juce::Result::fail (quoted (name) + " is taken.");

    xml->setAttribute ("name", name);
    if (! writePresetXml (*xml, target))
        return juce::Result::fail ("Could not write " + quoted (name) + " in " + folder.getFullPathName() + ".");
    // The new file is written before the old one is deleted, so a failed delete leaves both files
    // in the folder rather than neither.
    if (target != source && ! source.deleteFile())
        return juce::Result::fail ("Could not remove the old " + quoted (from) + ".");
    return juce::Result::ok();
}

juce::Result trashPreset (const juce::File& folder, const juce::String& name, const juce::File& trash)
{
    const auto file = presetFileIn (folder, name);
    if (! file.existsAsFile())
        return juce::Result::fail (quoted (name) + " is no longer there.");
    if (gravelo::moveToTrash (file, trash) == juce::File())
        return juce::Result::fail ("Could not move " + quoted (name) + " to the trash.");
    return juce::Result::ok();
}

juce::Result exportPreset (const juce::File& folder, const juce::String& name, const juce::File& destination)
{
    const auto file = presetFileIn (folder, name);
    juce::String why;
    if (readPresetXml (file, &why) == nullptr)
        return juce::Result::fail ("Could not export " + quoted (name) + ": " + why + ".");

    // For example, a destination of "Dark" becomes "Dark" plus kPresetExtension, while one that
    // already has the extension is used as is.
    const auto target = destination.hasFileExtension (kPresetExtension) ? destination : destination.withFileExtension (kPresetExtension);
    // The copy goes to a temporary file beside the target and only then replaces it, so a failed
    // copy leaves any existing destination intact.
    juce::TemporaryFile temp (target);
    if (! file.copyFileTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + target.getFullPathName() + ".");
    return juce::Result::ok();
}

juce::String importedName (const juce::File& source)
{
    return legalPresetName (source.getFileNameWithoutExtension());
}

juce::Result importPreset (const juce::File& folder, const juce::File& source, bool replace, juce::String& importedAs)
{
    // Read once and checked as read: what lands in the folder is what was found to be a preset.
    const auto fileName = source.getFileName();
    juce::String why;
    juce::MemoryBlock bytes;
    // The same bytes that were parsed are the ones written later, so the source is never read a
    // second time after the check.
    if (! readPresetBytes (source, bytes, &why) || parsePresetXml (bytes, &why) == nullptr)
        return juce::Result::fail (fileName + " is not a Gravelo preset: " + why + ".");

    const auto name = importedName (source);
    if (name.isEmpty())
        return juce::Result::fail (fileName + " has no name a preset can have.");
    const auto target = presetFileIn (folder, name);
    if (target.exists() && ! replace)
        return juce::Result::fail (quoted (name) + " is taken.");

    // The folder is created only after every check has passed, so a refused import leaves no new
    // folder behind.
    if (folder.createDirectory().failed())
        return juce::Result::fail ("Could not make the preset folder " + folder.getFullPathName() + ".");
    juce::TemporaryFile temp (target);
    if (! temp.getFile().replaceWithData (bytes.getData(), bytes.getSize()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + quoted (name) + " in " + folder.getFullPathName() + ".");
    // importedAs is assigned only on success; on any failure the caller's string keeps its
    // previous value.
    importedAs = name;
    return juce::Result::ok();
}
} // namespace gravelo::presets
