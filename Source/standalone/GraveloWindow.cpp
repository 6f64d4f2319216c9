/*
 * Sets the window up in its constructor, registering the plug-in holder with the host and hooking
 * the stock mute notice button so that its click opens the editor's audio card. The destructor
 * removes the notice and the registration again.
 */
#include "standalone/GraveloWindow.h"

#include "gui/editor/VextromBassEditor.h"
#include "standalone/StandaloneHost.h"
#include "standalone/StandaloneWindow.h"

namespace gravelo::standalone
{
GraveloWindow::GraveloWindow (const juce::String& title, juce::PropertySet* settings, StandaloneHost& h)
    : juce::StandaloneFilterWindow (title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                    settings, false),
      host (h)
{
    host.setHolder (pluginHolder.get());
    restyleWindow (*this);

    if (auto* editor = editorIn (*this))
        if (auto* stock = MuteNoticeButton::findStockButton (*editor))
            muteNotice = std::make_unique<MuteNoticeButton> (*stock, [safe = juce::Component::SafePointer<GraveloWindow> (this)] {
                // After the click has finished: the card takes the keyboard and the mouse.
                juce::MessageManager::callAsync ([safe] {
                    // The SafePointer turns null if the window was deleted before the queued call
                    // runs.
                    if (safe != nullptr)
                        if (auto* e = editorIn (*safe))
                            e->openAudioCard();
                });
            });
}

GraveloWindow::~GraveloWindow()
{
    muteNotice.reset();
    // Cleared only while the host still points at this window's holder, so a newer window's
    // registration is left alone.
    if (host.holder() == pluginHolder.get())
        host.setHolder (nullptr);
}
} // namespace gravelo::standalone
