// The editor inside JUCE's real standalone window, in this process, on the test display.
#include "../view/ViewTestSupport.h"

#include "gui/editor/VextromBassEditor.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
using Rect = juce::Rectangle<int>;

juce::PropertiesFile::Options settingsOptions()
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

juce::Button* optionsButtonOf (juce::DocumentWindow& window)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child))
            if (b->getButtonText() == "Options")
                return b;
    return nullptr;
}

VextromBassEditor* editorIn (juce::Component& c)
{
    if (auto* e = dynamic_cast<VextromBassEditor*> (&c))
        return e;
    for (auto* child : c.getChildren())
        if (auto* e = editorIn (*child))
            return e;
    return nullptr;
}
} // namespace

class StandaloneWindow : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        gravelo::standalone::pretendRunningForTests (std::nullopt);
        // Deleting the settings file before each case keeps a scale saved by an earlier case from
        // carrying into this one.
        settingsFile().deleteFile();
    }

    void TearDown() override
    {
        // The window is destroyed first, so the settings folder is removed only after the window
        // and the settings it owns are gone.
        window.reset();
        // The wrapper type is a process-wide static. Resetting it keeps later cases in this
        // process from seeing a standalone wrapper.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
        settingsFile().getParentDirectory().deleteRecursively();
        ViewTest::TearDown();
    }

    static juce::File settingsFile() { return settingsOptions().getDefaultFile(); }

    // Each call builds a fresh PropertiesFile from the same options, so a second open() reads
    // whatever the previous window saved.
    void open (bool muteInput)
    {
        // Handed over with ownership (the final true), so the window deletes it, and the raw new
        // is never freed here.
        auto* settings = new juce::PropertiesFile (settingsOptions());
        // A muted input makes the wrapper show a notice bar above the editor, which the first test
        // sees as a 30-pixel downward shift.
        settings->setValue ("shouldMuteInput", muteInput);
        window = std::make_unique<juce::StandaloneFilterWindow> ("Gravelo", juce::Colours::black, settings, true);
        window->setVisible (true);
        viewtest::pump (200); // the restyling runs asynchronously
    }

    std::unique_ptr<juce::StandaloneFilterWindow> window;
};

TEST_F (StandaloneWindow, FitsThePedalAtScaleOneWithoutJucesTitleBar)
{
    for (bool muted : { false, true })
    {
        SCOPED_TRACE (muted ? "input muted: the wrapper's notice bar sits above the pedal" : "input live");
        open (muted);
        auto* editor = editorIn (*window);
        ASSERT_NE (editor, nullptr);

        EXPECT_TRUE (editor->standaloneSetUp);
        EXPECT_TRUE (window->isUsingNativeTitleBar());
        auto* options = optionsButtonOf (*window);
        ASSERT_NE (options, nullptr);
        EXPECT_FALSE (options->isVisible());

        // Live input gives a 690 x 596 content area. Muted input gives 690 x 626, with the editor
        // starting at y = 30.
        const int notice = muted ? 30 : 0;
        EXPECT_EQ (editor->getBounds(), Rect (0, notice, 690, 596));
        EXPECT_EQ (window->getContentComponent()->getBounds(), Rect (0, 0, 690, 596 + notice));
        EXPECT_EQ (window->getWidth(), 690);
        EXPECT_EQ (window->getHeight(), 596 + notice);
        EXPECT_FLOAT_EQ (static_cast<VextromBassProcessor*> (window->getAudioProcessor())->uiScale, 1.0f);
        // Reset inside the loop so the muted pass opens a new window rather than reusing the live
        // one.
        window.reset();
    }
}

TEST_F (StandaloneWindow, OpensAtTheScaleSavedInTheWrappersSettings)
{
    open (false);
    static_cast<VextromBassProcessor*> (window->getAudioProcessor())->uiScale = 1.5f;
    // The scale is saved through the wrapper's own state saving, so the reopened window must
    // restore it: 1.5 x 690 = 1035 and 1.5 x 596 = 894.
    window->pluginHolder->savePluginState();
    window.reset();

    open (false);
    auto* editor = editorIn (*window);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), Rect (0, 0, 1035, 894));
    EXPECT_EQ (window->getWidth(), 1035);
    EXPECT_EQ (window->getHeight(), 894);
}
