#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A note under a field that says what will become of the input or why it did not work. It shows
// all of its text, wrapped over as many lines as it needs (between words where it can, else
// within a long word), never cut short: a name is shown whole.
class NoteLine : public juce::Label
{
public:
    NoteLine() = default;

    // The text in lines that each fit the width in the note's font.
    juce::StringArray wrappedLines (float width) const;
    // Sets the height to what the text needs at the current width, one line at least; true when
    // it changed.
    bool fitHeightToText();

    void paint (juce::Graphics&) override;

private:
    int lineHeight() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteLine)
};
