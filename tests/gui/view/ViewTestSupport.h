#pragma once

#include "gui/FakeStandalone.h"
#include "../GuiTestSupport.h"
#include "processor/PresetTestSupport.h"

#include "gui/panels/UiSettingsFile.h"
#include "gui/view/VextromBassView.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace viewtest
{
// Lets queued messages (async callbacks, modal callbacks) run.
inline void pump (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, at, now, clicks, false);
}

// Puts a component on the (private, window-manager-less) desktop, where it can take the
// keyboard focus.
inline void showOnDesktop (juce::Component& c)
{
    c.addToDesktop (0);
    c.setVisible (true);
    pump (20);
}

// A key as the window system delivers it: to the focused component and up through its parents
// (with their key listeners), or to the window when nothing has focus; Tab moves the focus
// when nobody takes it.
inline bool press (juce::Component& window, const juce::KeyPress& key)
{
    auto* peer = window.getPeer();
    return peer != nullptr && peer->handleKeyPress (key);
}

inline juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

// Has JUCE handle the X events the server has sent the window's connection so far. JUCE reads
// them when the connection has something new to read, and events that Xlib took in along with
// a reply (asking for the input focus, JUCE then asks whether it got it) would otherwise wait
// for the next event, as they do in a host until a key or a pointer move. (DeliverXEvents.cpp)
void deliverXEvents (juce::Component& window);

// After the input focus moved: JUCE hears of it (its focus events), then what it posts runs.
inline void settleFocus (juce::Component& window)
{
    deliverXEvents (window);
    pump (100);
}

// When the keys come once the pedal's window has the X input focus back: after JUCE handled
// the focus event and what that posted, or right behind the event (in a host the first key can
// be read from the connection together with it).
enum class KeysCome
{
    afterTheFocusEvent,
    withTheFocusEvent
};

inline const char* describe (KeysCome keys)
{
    return keys == KeysCome::afterTheFocusEvent ? "keys after the focus event" : "keys with the focus event";
}

// The pedal's window hears that it has the X input focus (JUCE's handleFocusGain is its answer
// to the event), then the keys come as said.
inline void focusComesBack (juce::Component& window, KeysCome keys)
{
    if (keys == KeysCome::afterTheFocusEvent)
        settleFocus (window);
    else if (auto* peer = window.getPeer())
        peer->handleFocusGain();
}

// Another window of the program that takes the X input focus from the pedal's, as the preset
// menu's window does when an item is clicked, or a host's own window when the player works in
// it; takeFocus() returns once JUCE has heard of it and let go of the focused component. Once
// the window is gone the focus falls back to the screen's root window.
class OtherWindow
{
public:
    OtherWindow()
    {
        window.setBounds (1200, 1000, 40, 40);
        window.addToDesktop (0);
        window.setVisible (true);
        pump (20);
    }

    ~OtherWindow()
    {
        window.removeFromDesktop();
        pump (50);
    }

    void takeFocus()
    {
        if (auto* peer = window.getPeer())
            peer->grabFocus();
        deliverXEvents (window);
        for (int i = 0; i < 100 && focused() != nullptr; ++i)
            pump (10);
    }

private:
    juce::Component window;
};

// A processor and its pedal view, in the dark theme, in a plug-in host (not the standalone
// application), with no preset folder and no UI settings file in the scratch home.
class ViewTest : public gravelo::test::PresetFolderTest
{
protected:
    void SetUp() override
    {
        PresetFolderTest::SetUp();
        gLightMode = false;
        gravelo::ui::uiSettingsFile().getParentDirectory().deleteRecursively();
        gravelo::test::pretendStandalone (false);
        proc = std::make_unique<VextromBassProcessor>();
    }

    void TearDown() override
    {
        view.reset();
        proc.reset();
        pump (10); // drop whatever the view left queued
        gravelo::test::pretendStandalone (std::nullopt);
        gravelo::ui::uiSettingsFile().getParentDirectory().deleteRecursively();
        gLightMode = false;
        PresetFolderTest::TearDown();
    }

    VextromBassView& makeView()
    {
        view = std::make_unique<VextromBassView> (*proc);
        return *view;
    }

    std::unique_ptr<VextromBassProcessor> proc;
    std::unique_ptr<VextromBassView> view;
};
} // namespace viewtest
