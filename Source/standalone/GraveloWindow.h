#pragma once

#include "standalone/MuteNoticeButton.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>

namespace gravelo::standalone
{
class StandaloneHost;

// JUCE's standalone window with its plug-in holder, made ready for the pedal before it is first
// shown: the native title bar (the window system makes the window once, where it was asked to),
// no "Options" menu (the pedal has its own audio card), and the muted-input notice's
// "Settings..." opening that card. Its holder is the host's for the window's lifetime.
class GraveloWindow : public juce::StandaloneFilterWindow
{
public:
    GraveloWindow (const juce::String& title, juce::PropertySet* settings, StandaloneHost& host);
    ~GraveloWindow() override;

private:
    StandaloneHost& host;
    std::unique_ptr<MuteNoticeButton> muteNotice;
};
} // namespace gravelo::standalone
