#pragma once

#include "../GuiTestSupport.h"
#include "processor/PresetTestSupport.h"

#include "gui/editor/StandaloneHost.h"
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
        gravelo::standalone::pretendRunningForTests (false);
        proc = std::make_unique<VextromBassProcessor>();
    }

    void TearDown() override
    {
        view.reset();
        proc.reset();
        pump (10); // drop whatever the view left queued
        gravelo::standalone::pretendRunningForTests (std::nullopt);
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
