#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Which preset box item stands for the current sound, how the "<" and ">" buttons step,
// and when the sound no longer matches its preset.
namespace gravelo::presets
{
// Preset box item IDs: factory preset i is kFactoryIdBase + i, user preset i is kUserIdBase + i.
inline constexpr int kFactoryIdBase = 1;
inline constexpr int kLastFactoryId = 1000;
inline constexpr int kSavePresetId = 900;
inline constexpr int kShowFolderId = 901;
inline constexpr int kRenamePresetId = 902;
inline constexpr int kDeletePresetId = 903;
inline constexpr int kExportPresetId = 904;
inline constexpr int kImportPresetId = 905;
inline constexpr int kUserIdBase = 1001;

// The menu's commands ("Save preset...", "Show preset folder", rename, delete, export, import):
// never presets, so picking one never loads anything.
constexpr bool isPresetCommand (int itemId) { return itemId >= kSavePresetId && itemId <= kImportPresetId; }

// Knob steps of 0.01 stay within this of their preset without counting as an edit.
inline constexpr float kModifiedTolerance = 0.006f;

// The user preset's item when its name is listed (exact case), otherwise the last factory
// preset chosen: a user preset whose file has vanished shows as that factory preset.
int presetIdForCurrent (const juce::String& userPresetName,
                        const juce::StringArray& userPresetNames,
                        int currentProgram);

// Item IDs in stepping order: the factory presets, then the user presets. Never the commands.
juce::Array<int> steppingOrder (int numPrograms, int numUserPresets);

// The ID delta steps away from currentId, wrapping at both ends. An ID that is not in the
// order counts as the first item.
int stepPresetId (int currentId, int numPrograms, int numUserPresets, int delta);

// True when some referenced parameter is more than kModifiedTolerance away from its
// reference value, taken within the parameter's range. IDs that name no parameter are
// skipped; an empty reference is unmodified.
bool isModified (const juce::NamedValueSet& reference, const juce::AudioProcessorValueTreeState& state);
} // namespace gravelo::presets
