// The editor inside JUCE's real standalone window, in this process, on the test display.
#include "StandaloneWindowFixture.h"

#include "standalone/StandaloneWindow.h"

namespace
{
using Rect = juce::Rectangle<int>;
using windowtest::editorIn;

juce::Button* optionsButtonOf (juce::DocumentWindow& window)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child))
            if (b->getButtonText() == "Options")
                return b;
    return nullptr;
}
} // namespace

using StandaloneWindow = windowtest::StandaloneWindow;

TEST_F (StandaloneWindow, FitsThePedalAtScaleOneWithoutJucesTitleBar)
{
    for (bool muted : { false, true })
    {
        SCOPED_TRACE (muted ? "input muted: the wrapper's notice bar sits above the pedal" : "input live");
        open (muted);
        auto* editor = editorIn (*window);
        ASSERT_NE (editor, nullptr);

        EXPECT_TRUE (window->isUsingNativeTitleBar());
        auto* options = optionsButtonOf (*window);
        ASSERT_NE (options, nullptr);
        EXPECT_FALSE (options->isVisible());

        const int notice = muted ? 30 : 0;
        EXPECT_EQ (editor->getBounds(), Rect (0, notice, 690, 596));
        EXPECT_EQ (window->getContentComponent()->getBounds(), Rect (0, 0, 690, 596 + notice));
        EXPECT_EQ (window->getWidth(), 690);
        EXPECT_EQ (window->getHeight(), 596 + notice);
        EXPECT_FLOAT_EQ (static_cast<VextromBassProcessor*> (window->getAudioProcessor())->uiScale, 1.0f);
        window.reset();
    }
}

TEST_F (StandaloneWindow, OpensAtTheScaleSavedInTheWrappersSettings)
{
    open (false);
    static_cast<VextromBassProcessor*> (window->getAudioProcessor())->uiScale = 1.5f;
    window->pluginHolder->savePluginState();
    window.reset();

    open (false);
    auto* editor = editorIn (*window);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), Rect (0, 0, 1035, 894));
    EXPECT_EQ (window->getWidth(), 1035);
    EXPECT_EQ (window->getHeight(), 894);
}

// As the application does it, before the window is first shown: the pedal never follows the
// passing sizes of the switch (nor, therefore, does the window system see them).
TEST_F (StandaloneWindow, SwitchingToTheNativeTitleBarNeverResizesThePedal)
{
    auto* settings = new juce::PropertiesFile (windowtest::settingsOptions());
    settings->setValue ("shouldMuteInput", true);
    window = std::make_unique<juce::StandaloneFilterWindow> ("Gravelo", juce::Colours::black, settings, true);

    struct Sizes : juce::ComponentListener
    {
        std::vector<Rect> seen;
        void componentMovedOrResized (juce::Component& c, bool, bool resized) override
        {
            if (resized)
                seen.push_back (c.getBounds());
        }
    } sizes;
    editor().addComponentListener (&sizes);
    gravelo::standalone::useNativeTitleBar (*window);
    editor().removeComponentListener (&sizes);

    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_TRUE (sizes.seen.empty()) << "the pedal passed through " << sizes.seen.front().toString();
    EXPECT_EQ (window->getWidth(), 690);
    EXPECT_EQ (window->getHeight(), 596 + 30);
    EXPECT_FLOAT_EQ (processor().uiScale, 1.0f);
}

// A window manager's maximise (or full screen) gives the window the display's whole work area:
// the pedal is fitted and centred in it, the margins are painted, the resizer is gone and the
// scale the player chose is kept for when the window comes back.
TEST_F (StandaloneWindow, AWindowThatFillsTheDisplayFitsAndCentresThePedal)
{
    open (false);
    const auto normal = window->getBounds();
    const auto workArea = juce::Desktop::getInstance().getDisplays().getDisplayForRect (normal)->userArea;

    // A window manager may pass through other sizes on the way (openbox drops the borders first).
    window->setBounds (normal.withSizeKeepingCentre (normal.getWidth() + 2, normal.getHeight() + 2));
    window->setBounds (workArea);
    viewtest::pump (50);
    auto& e = editor();
    ASSERT_EQ (e.getBounds(), Rect (0, 0, workArea.getWidth(), workArea.getHeight())) << "the editor takes the whole window";
    EXPECT_TRUE (e.fillingDisplay);

    const float s = juce::jmin ((float) workArea.getWidth() / 690.0f, (float) workArea.getHeight() / 596.0f);
    const juce::Rectangle<float> expected ((workArea.getWidth() - 690.0f * s) / 2.0f, (workArea.getHeight() - 596.0f * s) / 2.0f,
                                           690.0f * s, 596.0f * s);
    auto topLeft = juce::Point<float> (0.0f, 0.0f), bottomRight = juce::Point<float> (690.0f, 596.0f);
    e.view.getTransform().transformPoints (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    EXPECT_NEAR (topLeft.x, expected.getX(), 0.01f);
    EXPECT_NEAR (topLeft.y, expected.getY(), 0.01f);
    EXPECT_NEAR (bottomRight.x, expected.getRight(), 0.01f);
    EXPECT_NEAR (bottomRight.y, expected.getBottom(), 0.01f);
    EXPECT_FALSE (e.resizer->isVisible());
    EXPECT_FLOAT_EQ (processor().uiScale, 1.0f) << "the chosen scale is kept";

    // Every pixel painted, the margins in the tone of the backdrop beside them.
    const auto shot = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
    const int inside = juce::roundToInt (expected.getX()) + 4, margin = juce::roundToInt (expected.getX()) / 2;
    for (int y = 0; y < shot.getHeight(); y += 37)
    {
        const auto m = shot.getPixelAt (margin, y), r = shot.getPixelAt (shot.getWidth() - 1 - margin, y);
        ASSERT_EQ (m.getAlpha(), 255) << "unpainted at " << margin << "," << y;
        ASSERT_EQ (r.getAlpha(), 255) << "unpainted at the right, row " << y;
        EXPECT_NEAR (m.getBrightness(), shot.getPixelAt (inside, y).getBrightness(), 0.05f) << "row " << y;
    }

    // Back from the maximise: the pedal fills its window at the scale it had.
    window->setBounds (normal);
    viewtest::pump (50);
    EXPECT_FALSE (e.fillingDisplay);
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 690, 596));
    EXPECT_TRUE (e.view.getTransform() == juce::AffineTransform::scale (1.0f));
    EXPECT_TRUE (e.resizer->isVisible());
}

// Low on the screen, the corner can only grow the window as far as the work area's edge.
TEST_F (StandaloneWindow, TheCornerStopsAtTheEdgeOfTheWorkArea)
{
    open (false);
    const auto workArea = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getBounds())->userArea;
    window->setTopLeftPosition (workArea.getX() + 100, workArea.getBottom() - 700);
    viewtest::pump (50);

    auto& e = editor();
    e.getConstrainer()->setBoundsForComponent (&e, { 0, 0, 1380, 1192 }, false, false, true, true); // dragged far
    viewtest::pump (50);

    EXPECT_GT (e.getHeight(), 596) << "it still grows";
    EXPECT_LE (window->getScreenBounds().getBottom(), workArea.getBottom());
    EXPECT_NEAR ((double) e.getWidth() / e.getHeight(), 690.0 / 596.0, 0.003);

    // Dragged back in, and out again past the right edge instead.
    window->setTopLeftPosition (workArea.getRight() - 800, workArea.getY());
    e.getConstrainer()->setBoundsForComponent (&e, { 0, 0, 690, 596 }, false, false, true, true);
    e.getConstrainer()->setBoundsForComponent (&e, { 0, 0, 1380, 1192 }, false, false, true, true);
    viewtest::pump (50);
    EXPECT_LE (window->getScreenBounds().getRight(), workArea.getRight());
    EXPECT_GT (e.getWidth(), 690);
}
