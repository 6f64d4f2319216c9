// The standalone application: JUCE's own standalone window and plug-in holder, run by an
// application object of our own that adds what the stock one lacks. The settings are written
// as they change (not only at a clean quit); a termination signal quits cleanly; a close from
// a window manager started after the pedal is heard; X events read ahead by Xlib are not left
// waiting; and the window is styled before it is first shown, so it comes back exactly where it
// was. Compiled into the standalone application only (Linux, X11).
#include "QuitSignals.h"
#include "WindowManagerAtoms.h"
#include "XQueueDrain.h"

#include "gui/editor/SettingsAutosave.h"
#include "gui/editor/StandaloneWindow.h"
#include "gui/editor/WindowPlacement.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
class GraveloStandaloneApp : public juce::JUCEApplication
{
public:
    GraveloStandaloneApp()
    {
        // The stock application's settings file, unchanged: ~/.config/Gravelo.settings.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
#else
        options.folderName = "";
#endif
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        quitSignals = std::make_unique<gravelo::standalone::QuitSignals> ([] {
            if (auto* app = JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });

        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false);
        // Styled before it is first shown, so the window system makes it only once.
        gravelo::standalone::restyleWindow (*mainWindow);
        gravelo::standalone::restoreWindowPosition (*mainWindow, *appProperties.getUserSettings());
        mainWindow->setVisible (true);

        autosave = std::make_unique<gravelo::standalone::SettingsAutosave> (*mainWindow);
        xQueueDrain = std::make_unique<gravelo::standalone::XQueueDrain> (*mainWindow);
    }

    void shutdown() override
    {
        xQueueDrain.reset();

        if (mainWindow != nullptr)
        {
            autosave->saveNow();
            autosave.reset();

            auto* settings = appProperties.getUserSettings();
            const gravelo::standalone::WindowPositionAtClose position (*settings, *mainWindow);
            mainWindow = nullptr;
            position.applyTo (*settings);
        }

        appProperties.saveIfNeeded();
        quitSignals.reset(); // last: a second signal while saving must not kill the process
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        // Dialogs first; ask again once they are gone.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, [] {
                if (auto* app = JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    // Before anything connects to the X server.
    gravelo::standalone::WindowManagerAtoms windowManagerAtoms;
    juce::ApplicationProperties appProperties;
    std::unique_ptr<gravelo::standalone::QuitSignals> quitSignals;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<gravelo::standalone::SettingsAutosave> autosave;
    std::unique_ptr<gravelo::standalone::XQueueDrain> xQueueDrain;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new GraveloStandaloneApp();
}
