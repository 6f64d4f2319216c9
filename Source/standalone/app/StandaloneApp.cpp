// The standalone application: JUCE's own standalone window and plug-in holder, run by an
// application object of our own that adds what the stock one lacks. The settings are written
// as they change (not only at a clean quit); a termination signal quits cleanly; a close from
// a window manager started after the pedal is heard; X events read ahead by Xlib are not left
// waiting; and the window is styled before it is first shown, so it comes back exactly where it
// was. Compiled into the standalone application only (Linux, X11).
#include "standalone/QuitSignals.h"
#include "standalone/WindowManagerAtoms.h"
#include "standalone/XQueueDrain.h"

#include "standalone/GraveloWindow.h"
#include "standalone/HeadlessPedal.h"
#include "standalone/LaunchOptions.h"
#include "standalone/MidiInputs.h"
#include "standalone/SettingsAutosave.h"
#include "standalone/StandaloneHost.h"
#include "standalone/WindowPlacement.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "processor/PluginProcessor.h"

#include <iostream>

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
        const auto options = gravelo::standalone::parseLaunchOptions (getCommandLineParameterArray());
        if (options.error.isNotEmpty() || options.help)
        {
            if (options.help)
                std::cout << gravelo::standalone::launchUsage() << std::flush;
            else
                std::cerr << "gravelo: " << options.error << std::endl;
            setApplicationReturnValue (options.help ? 0 : 2);
            quit();
            return;
        }

        // Asked before anything of JUCE's looks for a screen: without one it would crash.
        if (! options.headless && ! windowManagerAtoms.foundDisplay())
        {
            std::cerr << "gravelo: no display to open the window on (DISPLAY is not set or its X server cannot be reached);"
                         " start it with --headless to run without one"
                      << std::endl;
            setApplicationReturnValue (1);
            quit();
            return;
        }

        quitSignals = std::make_unique<gravelo::standalone::QuitSignals> ([] {
            if (auto* app = JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });

        if (options.headless)
        {
            headless = std::make_unique<gravelo::standalone::HeadlessPedal> (*appProperties.getUserSettings(), options,
                                                                             [] (const juce::String& line) { std::cout << line << std::endl; });
            host.setHolder (&headless->pluginHolder());
            return;
        }

        mainWindow = std::make_unique<gravelo::standalone::GraveloWindow> (getApplicationName(), appProperties.getUserSettings(), host);
        gravelo::standalone::restoreWindowPosition (*mainWindow, *appProperties.getUserSettings());
        if (auto* processor = dynamic_cast<VextromBassProcessor*> (mainWindow->getAudioProcessor()))
        {
            if (options.unmuteInput)
                mainWindow->pluginHolder->getMuteInputValue() = false;
            if (options.preset.isNotEmpty() && ! gravelo::standalone::loadPresetNamed (*processor, options.preset))
                std::cerr << "gravelo: no preset named \"" << options.preset << "\"" << std::endl;
            midiInputs = std::make_unique<gravelo::standalone::MidiInputs> (mainWindow->pluginHolder->deviceManager, processor->midiControl);
        }
        mainWindow->setVisible (true);

        autosave = std::make_unique<gravelo::standalone::SettingsAutosave> (*mainWindow);
        xQueueDrain = std::make_unique<gravelo::standalone::XQueueDrain> (*mainWindow);
    }

    void shutdown() override
    {
        xQueueDrain.reset();
        midiInputs.reset();

        if (headless != nullptr)
        {
            headless->saveNow();
            host.setHolder (nullptr);
            headless.reset();
        }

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
        if (headless != nullptr)
            headless->saveNow();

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
    gravelo::standalone::StandaloneHost host; // the pedal asks for it while the window is built
    std::unique_ptr<gravelo::standalone::GraveloWindow> mainWindow;
    std::unique_ptr<gravelo::standalone::SettingsAutosave> autosave;
    std::unique_ptr<gravelo::standalone::XQueueDrain> xQueueDrain;
    std::unique_ptr<gravelo::standalone::MidiInputs> midiInputs;
    std::unique_ptr<gravelo::standalone::HeadlessPedal> headless;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new GraveloStandaloneApp();
}
