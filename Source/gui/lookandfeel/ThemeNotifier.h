#pragma once

#include <juce_events/juce_events.h>

// The theme is one flag for the whole process (gLightMode), so a change made in one open pedal
// must reach every other open pedal at once (two plug-in instances in one host). Every live
// view holds this notifier through a juce::SharedResourcePointer and listens to it; a change of
// the flag goes through setLightMode, which tells all of them before it returns.
class ThemeNotifier : public juce::ChangeBroadcaster
{
public:
    // Sets gLightMode and, when it changed, calls every listener synchronously. Message thread.
    void setLightMode (bool light);
};
