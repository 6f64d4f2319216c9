// "Audio settings..." inside JUCE's real standalone window, in this process, on the test display.
#include "gui/view/ViewTestSupport.h"

#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/editor/VextromBassEditor.h"
#include "standalone/GraveloWindow.h"
#include "standalone/StandaloneHost.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
// Builds the real standalone window around a StandaloneHost and a properties file in its own
// folder, and takes both down after each case.
class AudioSetup : public viewtest::ViewTest
{
protected:
    // Under this test process's own home, apart from cases running side by side.
    juce::File settingsFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("gravelo-audio-setup-test");

    void TearDown() override
    {
        // The window goes before the properties file it was handed, and the wrapper type returns
        // to undefined for the cases that follow.
        window.reset();
        settings.reset();
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
        settingsFolder.deleteRecursively();
        ViewTest::TearDown();
    }

    // Pumps the message loop so the window shows, then returns the active editor's view; the
    // reference dynamic_cast throws std::bad_cast if that editor is another type.
    VextromBassView& openWindow()
    {
        juce::PropertiesFile::Options o;
        o.applicationName = "Gravelo";
        o.filenameSuffix = ".settings";
        o.folderName = settingsFolder.getFullPathName();
        settings = std::make_unique<juce::PropertiesFile> (o);
        window = std::make_unique<gravelo::standalone::GraveloWindow> ("Gravelo", settings.get(), host);
        window->setVisible (true);
        viewtest::pump();
        return dynamic_cast<VextromBassEditor&> (*window->pluginHolder->processor->getActiveEditor()).view;
    }

    gravelo::standalone::StandaloneHost host;
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<gravelo::standalone::GraveloWindow> window;
};
} // namespace

TEST_F (AudioSetup, TheAudioPanelWorksOnTheWrappersDevicesAndMuteValue)
{
    // The host reports no audio setup until a window exists.
    EXPECT_FALSE (host.audioSetup().has_value()) << "no standalone window yet";

    auto& v = openWindow();
    auto& holder = *window->pluginHolder;
    // Kept to check that opening and closing the panel leaves the default look-and-feel as it was.
    auto* defaultBefore = &juce::LookAndFeel::getDefaultLookAndFeel();

    guitest::click (v.settingsButton);
    ASSERT_NE (v.settingsPanel, nullptr);
    ASSERT_TRUE (v.settingsPanel->audioButton.isVisible());
    guitest::click (v.settingsPanel->audioButton);

    ASSERT_NE (v.audioPanel, nullptr);
    auto& audio = *v.audioPanel;
    // The panel's selector must drive the wrapper's own device manager, not a copy.
    EXPECT_EQ (&audio.deviceSelector.deviceManager, &holder.deviceManager);
    ASSERT_EQ (audio.muteInputToggle.getParentComponent(), &audio) << "the pedal has an input, so it could feed back";
    // Writing the holder's mute value must show up in the toggle both ways.
    holder.getMuteInputValue() = false;
    EXPECT_FALSE (audio.muteInputToggle.getToggleState());
    holder.getMuteInputValue() = true;
    EXPECT_TRUE (audio.muteInputToggle.getToggleState());

    // The pedal's buses (mono in, stereo out) set the selector's limits.
    const auto setup = host.audioSetup();
    ASSERT_TRUE (setup.has_value());
    // One input and two outputs, from the pedal's buses.
    EXPECT_EQ (setup->limits, (gravelo::ui::ChannelLimits { 1, 2 }));

    guitest::click (audio.closeButton);
    EXPECT_EQ (v.audioPanel, nullptr);
    // Closing the panel removes it and restores the default look-and-feel.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
}
