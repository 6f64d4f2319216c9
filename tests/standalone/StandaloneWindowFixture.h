#pragma once

// JUCE's real standalone window around the editor, in the test process, on the test display.
#include "gui/view/ViewTestSupport.h"

#include "gui/editor/VextromBassEditor.h"
#include "standalone/GraveloWindow.h"
#include "standalone/StandaloneHost.h"
#include "standalone/StandaloneWindow.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace windowtest
{
inline juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Gravelo";
    o.filenameSuffix = ".settings";
    // Under this test process's own home: ctest runs these cases side by side, and one
    // case's clean-up must not delete the settings another has just saved.
    o.folderName = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("gravelo-window-test").getFullPathName();
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    return o;
}

using gravelo::standalone::editorIn;

// The visible text button with this text anywhere in c, or null.
inline juce::Button* visibleButtonIn (juce::Component& c, const juce::String& text)
{
    for (auto* child : c.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->isVisible() && b->getButtonText() == text)
            return b;
        if (auto* found = visibleButtonIn (*child, text))
            return found;
    }
    return nullptr;
}

class StandaloneWindow : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        settingsFile().deleteFile();
    }

    void TearDown() override
    {
        window.reset();
        windowSettings.reset();
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
        settingsFile().getParentDirectory().deleteRecursively();
        ViewTest::TearDown();
    }

    static juce::File settingsFile() { return settingsOptions().getDefaultFile(); }

    // The window as the standalone application makes it, its settings file given these values
    // first; the message loop runs a little.
    void open (bool muteInput, bool visible = true)
    {
        // The last window's settings are written out before they are read again.
        window.reset();
        windowSettings.reset();
        windowSettings = std::make_unique<juce::PropertiesFile> (settingsOptions());
        windowSettings->setValue ("shouldMuteInput", muteInput);
        window = std::make_unique<gravelo::standalone::GraveloWindow> ("Gravelo", windowSettings.get(), host);
        window->setVisible (visible);
        viewtest::pump (200);
    }

    VextromBassEditor& editor()
    {
        auto* e = editorIn (*window);
        if (e == nullptr)
            throw std::runtime_error ("no editor in the window");
        return *e;
    }

    VextromBassProcessor& processor() { return *static_cast<VextromBassProcessor*> (window->getAudioProcessor()); }

    gravelo::standalone::StandaloneHost host;
    std::unique_ptr<juce::PropertiesFile> windowSettings;
    // The application's window, or JUCE's stock one where a test builds that itself.
    std::unique_ptr<juce::StandaloneFilterWindow> window;
};
} // namespace windowtest
