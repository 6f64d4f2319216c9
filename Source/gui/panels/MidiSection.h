#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The settings card's MIDI column, in the standalone application: the channel the pedal listens
// on (any, or one of 1 to 16), the controllers learnt so far, and a way to forget them all. It
// takes the height it is given: the list of what was learnt fills what the rest leaves. Its
// heading is the card's, beside the card's first heading.
class MidiSection : public juce::Component
{
public:
    static constexpr int kWidth = 218;
    static constexpr int kAnyChannelId = 1; // channel n is item n + 1

    MidiSection();

    // 0: any channel; 1 to 16.
    void setChannel (int channel);
    // One line per mapping, as "DRIVE: CC 20"; nothing shows "None learnt yet".
    void setMappings (const juce::StringArray& lines);
    void applyColours();
    void resized() override;

    std::function<void (int channel)> onChannelChange;
    std::function<void()> onForgetAll;

    juce::Label channelLabel;
    juce::ComboBox channelBox;
    juce::TextEditor mappings;
    juce::TextButton forgetAllButton { "Forget all" };
};
