/*
 * Polls the running pedal every 250 ms on the message thread, packing its processor state, audio
 * set-up, input muting and window frame position into one block. SaveDebounce compares successive
 * blocks and decides when to write. saveNow has the holder write its plugin and audio state,
 * stores the remembered window position, flushes the file, and marks a fresh snapshot as saved.
 */
#include "standalone/SettingsAutosave.h"

#include "standalone/WindowPlacement.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace gravelo::standalone
{
SettingsAutosave::SettingsAutosave (juce::StandaloneFilterWindow& w)
    : holder (*w.pluginHolder), window (&w), debounce (snapshot())
{
    startTimer (kPollMs);
}

SettingsAutosave::SettingsAutosave (juce::StandalonePluginHolder& h)
    : holder (h), window (nullptr), debounce (snapshot())
{
    startTimer (kPollMs);
}

SettingsAutosave::~SettingsAutosave()
{
    stopTimer();
}

juce::MemoryBlock SettingsAutosave::snapshot() const
{
    juce::MemoryOutputStream out;

    juce::MemoryBlock state;
    if (auto* processor = holder.processor.get())
        processor->getStateInformation (state);
    // The length prefix marks where the state block ends and the following fields begin.
    out.writeInt64 ((juce::int64) state.getSize());
    out.write (state.getData(), state.getSize());

    const auto audio = holder.deviceManager.createStateXml();
    out.writeString (audio != nullptr ? audio->toString (juce::XmlElement::TextFormat().singleLine()) : juce::String());
    out.writeBool ((bool) holder.getMuteInputValue().getValue());

    // Without a window the position is always (0, 0), so it never counts as a change.
    const auto position = window != nullptr ? framePosition (*window) : juce::Point<int>();
    out.writeInt (position.x);
    out.writeInt (position.y);
    return out.getMemoryBlock();
}

void SettingsAutosave::poll (juce::uint32 nowMs)
{
    // Recorded on every poll, not only when saving, so the place before the window filled its
    // display is known when a save comes.
    if (window != nullptr)
        if (const auto position = positionToStore (*window))
            placeToComeBackTo = position;

    if (debounce.update (snapshot(), nowMs))
        saveNow();
}

void SettingsAutosave::saveNow()
{
    auto* settings = holder.settings.get();
    if (settings == nullptr)
        return;

    holder.savePluginState();
    holder.saveAudioDeviceState();
    if (window != nullptr)
        if (const auto position = positionToStore (*window))
            placeToComeBackTo = position;
    if (placeToComeBackTo.has_value())
        storeWindowPosition (*settings, *placeToComeBackTo);

    // The file's own timer would write it seconds later; do it now. A failed write is
    // tried again at the next change or at quit.
    if (auto* file = dynamic_cast<juce::PropertiesFile*> (settings))
        file->saveIfNeeded();

    // The snapshot is taken after writing, so later polls compare against what was written.
    debounce.markSaved (snapshot());
}

void SettingsAutosave::timerCallback()
{
    // This counter wraps around, which SaveDebounce allows for.
    poll (juce::Time::getMillisecondCounter());
}
} // namespace gravelo::standalone
