#pragma once

#include "gui/lookandfeel/ThemeNotifier.h"
#include "gui/panels/TunerReference.h"

#include <juce_events/juce_events.h>

// The UI settings file is what links every open pedal in a process and across plug-in formats (a
// host loads the LV2 and the VST3 as two libraries, each with its own theme flag and tuner
// reference): while a pedal is open, the file is looked at twice a second, and a theme or tuner
// reference written there by another pedal is taken at once. Held through juce::SharedResourcePointer, one per library. Message thread.
class ThemeFileFollower : private juce::Timer
{
public:
    ThemeFileFollower();
    ~ThemeFileFollower() override;

    // Reads the file now (when it changed since the last look) and follows what it says.
    void lookNow();

    static constexpr int kLookIntervalMs = 500;

private:
    void timerCallback() override { lookNow(); }

    juce::File file;
    juce::Time lastSeen;
    juce::int64 lastSize = -1;
    juce::SharedResourcePointer<ThemeNotifier> notifier;
    juce::SharedResourcePointer<TunerReference> tunerReference;
};
