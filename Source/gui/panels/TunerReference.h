#pragma once

#include <juce_events/juce_events.h>

// The pitch of A4 the tuner reads against, in whole hertz: one for the whole process, like the
// theme, and kept with it in the UI settings file. Every open pedal holds this through a
// juce::SharedResourcePointer and listens to it, so a change made in one reaches the others at
// once. Message thread.
class TunerReference : public juce::ChangeBroadcaster
{
public:
    TunerReference();

    int hz() const noexcept { return current; }

    // Kept within the tuner's range; when it changed, every listener is called before this returns.
    void setHz (int hz);

private:
    int current;
};
