#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A short note on the pedal that goes by itself: what did not work and why, one line per
// thing. A click takes it away at once.
class PassingNote : public juce::Component, private juce::Timer
{
public:
    PassingNote();
    ~PassingNote() override;

    // Shows the lines, centred on the point given (in the parent's coordinates), within
    // maxWidth; empty text hides the note.
    void show (const juce::String& text, juce::Point<int> centre, int maxWidth);
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    // Long enough to read a line or two, a little longer for each further line.
    static int showingMsFor (int numLines);

private:
    void timerCallback() override;

    juce::String text;
    juce::TextLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PassingNote)
};
