// Opening the preset menu with a large preset folder: reading the folder into the box
// (rebuildPresetMenu, as after a save) and showing the popup up to its first paint.
// The popup is a desktop window, so this needs an X display with a window manager, e.g.
// xvfb-run -a sh -c "openbox & sleep 1; build/bench/gravelo_bench --benchmark_filter=PresetMenu".
#include "gui/view/VextromBassView.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// A scratch home with a preset folder of the given size, gone afterwards.
struct ScratchPresets
{
    juce::TemporaryFile home { "gravelo-bench-home" };
    juce::String oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});

    explicit ScratchPresets (int count)
    {
        setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
        const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile ("Audio/Presets/Drovane/Gravelo");
        folder.createDirectory();
        for (int i = 1; i <= count; ++i)
            folder.getChildFile ("Preset " + juce::String (i) + ".gravelo")
                .replaceWithText ("<GRAVELO_PRESET name=\"Preset " + juce::String (i)
                                  + "\"><PARAM id=\"ampDrive\" value=\"5\"/></GRAVELO_PRESET>");
    }

    ~ScratchPresets()
    {
        home.getFile().deleteRecursively();
        setenv ("HOME", oldHome.toRawUTF8(), 1);
    }
};

juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() != "Gravelo bench")
            return c;
    return nullptr;
}

// Argument: number of user presets.
void BM_PresetMenuOpen (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("needs an X display");
        return;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ScratchPresets presets ((int) state.range (0));
    VextromBassProcessor processor;
    VextromBassView view (processor);
    view.setName ("Gravelo bench");
    view.addToDesktop (0);
    view.setVisible (true);

    juce::Image image (juce::Image::ARGB, 400, 1200, false);
    for (auto _ : state)
    {
        view.rebuildPresetMenu();
        view.presetBox.showPopup();
        if (auto* menu = openMenuWindow())
        {
            juce::Graphics g (image);
            menu->paintEntireComponent (g, true);
        }
        else
        {
            state.SkipWithError ("the menu did not open");
            break;
        }

        state.PauseTiming();
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        state.ResumeTiming();
    }
    view.removeFromDesktop();
}
} // namespace

BENCHMARK (BM_PresetMenuOpen)->ArgName ("presets")->Arg (0)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
