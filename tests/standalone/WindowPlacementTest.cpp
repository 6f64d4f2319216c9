#include "StandaloneWindowFixture.h"

#include "standalone/StandaloneWindow.h"
#include "standalone/WindowPlacement.h"

using gravelo::standalone::WindowPositionAtClose;
using WindowPlacement = windowtest::StandaloneWindow;

// The wrapper's window writes its inner area's position as it is destroyed; what is stored
// afterwards is the right one in each case.
TEST_F (WindowPlacement, ClosingStoresThePlaceTheWindowComesBackTo)
{
    const auto closeAndRead = [this] (std::function<void (juce::PropertySet&)> before) {
        open (false);
        auto& settings = *window->pluginHolder->settings;
        before (settings);
        const WindowPositionAtClose position (settings, *window);
        // The settings outlive the window, which still writes into them as it goes.
        window.reset();
        position.applyTo (settings);
        return std::make_pair (settings.containsKey ("windowX") ? settings.getValue ("windowX") : juce::String ("none"),
                               settings.containsKey ("windowY") ? settings.getValue ("windowY") : juce::String ("none"));
    };
    const auto workArea = [] { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea; };

    // An ordinary window: where it is (no window manager here, so no frame either).
    auto stored = closeAndRead ([this] (juce::PropertySet&) { window->setTopLeftPosition (210, 160); });
    EXPECT_EQ (stored, std::make_pair (juce::String ("210"), juce::String ("160")));

    // Maximised: the place it had before, not the screen's corner.
    stored = closeAndRead ([this, workArea] (juce::PropertySet& s) {
        s.setValue ("windowX", 300);
        s.setValue ("windowY", 200);
        window->setBounds (workArea());
    });
    EXPECT_EQ (stored, std::make_pair (juce::String ("300"), juce::String ("200")));

    // Maximised with nothing stored before: nothing, so the next start centres it.
    stored = closeAndRead ([this, workArea] (juce::PropertySet& s) {
        s.removeValue ("windowX");
        s.removeValue ("windowY");
        window->setBounds (workArea());
    });
    EXPECT_EQ (stored, std::make_pair (juce::String ("none"), juce::String ("none")));
}

// A window stored low on the screen: placed again for its size with the native title bar, it
// sits exactly where it was stored, not where JUCE's own, taller title bar would have fitted.
TEST_F (WindowPlacement, AStoredPlaceLowOnTheScreenIsKept)
{
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const juce::Point<int> stored (area.getX() + 40, area.getBottom() - (596 + 30)); // just fits, notice bar and all

    auto* settings = new juce::PropertiesFile (windowtest::settingsOptions());
    settings->setValue ("shouldMuteInput", true);
    settings->setValue ("windowX", stored.x);
    settings->setValue ("windowY", stored.y);
    window = std::make_unique<juce::StandaloneFilterWindow> ("Gravelo", juce::Colours::black, settings, true);
    ASSERT_LT (window->getY(), stored.y) << "JUCE placed it for its own, taller title bar";

    gravelo::standalone::restyleWindow (*window);
    gravelo::standalone::restoreWindowPosition (*window, *settings);
    EXPECT_EQ (window->getPosition(), stored);
    EXPECT_EQ (window->getBottom(), area.getBottom());
}
