#include "../view/ViewTestSupport.h"

#include "gui/editor/VextromBassEditor.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/panels/ThemeFileFollower.h"
#include "gui/panels/UiSettingsFile.h"

namespace
{
using Rect = juce::Rectangle<int>;

// What the corner resizer asks of the constrainer while it is dragged to (w, h).
void dragCornerTo (VextromBassEditor& editor, int w, int h)
{
    editor.getConstrainer()->setBoundsForComponent (&editor, { 0, 0, w, h }, false, false, true, true);
}
} // namespace

using EditorShell = viewtest::ViewTest;

TEST_F (EditorShell, OpensAtTheSavedScale)
{
    const struct
    {
        float saved;
        int w, h;
    } cases[] = {
        { 1.5f, 1035, 894 },
        { 1.0f, 690, 596 },
        { 0.5f, 483, 417 },
        { 2.5f, 1380, 1192 },
        { std::numeric_limits<float>::quiet_NaN(), 690, 596 },
    };

    for (const auto& c : cases)
    {
        proc->uiScale = c.saved;
        VextromBassEditor editor (*proc);
        EXPECT_EQ (editor.getBounds(), Rect (0, 0, c.w, c.h)) << c.saved;
        EXPECT_EQ (editor.view.getBounds(), Rect (0, 0, 690, 596)) << "the view keeps its design size";
        EXPECT_FLOAT_EQ (proc->uiScale, (float) c.w / 690.0f);
        EXPECT_EQ (editor.resizer->getBounds(), Rect (c.w - 30, c.h - 30, 30, 30));
        EXPECT_TRUE (editor.view.getTransform() == juce::AffineTransform::scale ((float) c.w / 690.0f));
    }
}

TEST_F (EditorShell, ResizingStopsAtTheLimitsAndKeepsTheRatio)
{
    VextromBassEditor editor (*proc);

    dragCornerTo (editor, 5000, 3000);
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 1380, 1192));
    dragCornerTo (editor, 100, 100);
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 483, 417));

    dragCornerTo (editor, 900, 900);
    EXPECT_NEAR ((double) editor.getWidth() / editor.getHeight(), 690.0 / 596.0, 0.003);
    EXPECT_FLOAT_EQ (proc->uiScale, (float) editor.getWidth() / 690.0f);
}

TEST_F (EditorShell, RenderScaleFollowsTheSettledWidthInSteps)
{
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (483), 2.0f);
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (690), 2.0f);
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (700), 2.5f);
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (720), 2.5f);
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (1035), 3.0f);
    EXPECT_FLOAT_EQ (VextromBassEditor::renderScaleFor (1380), 4.0f);

    VextromBassEditor editor (*proc);
    const auto atStart = editor.view.pedalImage;
    editor.timerCallback();
    EXPECT_TRUE (editor.view.pedalImage == atStart) << "scale 1 keeps the first rendering";

    editor.setSize (700, 605);
    EXPECT_TRUE (editor.isTimerRunning());
    editor.timerCallback();
    EXPECT_FALSE (editor.isTimerRunning());
    EXPECT_FLOAT_EQ (editor.view.renderScale, 2.5f);
    EXPECT_EQ (editor.view.pedalImage.getWidth(), 1350);

    const auto at700 = editor.view.pedalImage;
    editor.setSize (720, 622);
    editor.timerCallback();
    EXPECT_TRUE (editor.view.pedalImage == at700) << "same quantised scale, no second rendering";
}

TEST_F (EditorShell, ASettledResizeRendersOnceAfterTheLastStep)
{
    VextromBassEditor editor (*proc);
    const auto before = editor.view.pedalImage;

    // Every step restarts the settle timer and renders nothing.
    for (int w = 700; w < 760; w += 10)
    {
        editor.setSize (w, juce::roundToInt (w * 596.0 / 690.0));
        EXPECT_TRUE (editor.isTimerRunning());
        EXPECT_EQ (editor.getTimerInterval(), 300);
        EXPECT_TRUE (editor.view.pedalImage == before);
    }

    // 300 ms after the last step: one rendering at the new density, and the timer stops.
    editor.timerCallback();
    EXPECT_FALSE (editor.isTimerRunning());
    EXPECT_FALSE (editor.view.pedalImage == before);
    EXPECT_FLOAT_EQ (editor.view.renderScale, 2.5f);
}

TEST_F (EditorShell, InAPluginHostTheWindowIsLeftAlone)
{
    juce::DocumentWindow window ("Host", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    juce::TextButton options ("Options");
    window.Component::addAndMakeVisible (options);

    auto* editor = new VextromBassEditor (*proc);
    window.setContentOwned (editor, true);
    viewtest::pump();

    EXPECT_TRUE (options.isVisible());
    EXPECT_FALSE (window.isUsingNativeTitleBar());
    window.clearContentComponent();
}

// A corner dragged wildly for a second: the message loop runs throughout, every step restarts
// the settle timer, and the artwork is rendered once, no sooner than 300 ms after the last step.
TEST_F (EditorShell, AResizeStormRendersOnceAndSavesTheFinalScale)
{
    VextromBassEditor editor (*proc);
    const auto before = editor.view.pedalImage;
    juce::Random random (1234);

    int lastWidth = 0;
    for (int i = 0; i < 1000; ++i)
    {
        // Ends at scale 1.5, which needs a denser rendering than the one at the start.
        lastWidth = i == 999 ? 1035 : 483 + random.nextInt (1380 - 483 + 1);
        dragCornerTo (editor, lastWidth, juce::roundToInt (lastWidth * 596.0 / 690.0));
        if (i % 10 == 9)
            viewtest::pump (8); // ~a second in all, with the timer free to fire if it were due
        ASSERT_TRUE (editor.view.pedalImage == before) << "rendered during the storm, at step " << i;
    }
    ASSERT_EQ (editor.getWidth(), lastWidth);
    const auto stormEnded = juce::Time::getMillisecondCounterHiRes();

    int renderings = 0;
    double renderedAfterMs = 0.0;
    auto current = before;
    while (juce::Time::getMillisecondCounterHiRes() - stormEnded < 2000.0)
    {
        viewtest::pump (5);
        if (! (editor.view.pedalImage == current))
        {
            current = editor.view.pedalImage;
            if (++renderings == 1)
                renderedAfterMs = juce::Time::getMillisecondCounterHiRes() - stormEnded;
        }
    }

    EXPECT_EQ (renderings, 1);
    EXPECT_GE (renderedAfterMs, 295.0) << "the settle time is counted from the last step";
    EXPECT_FALSE (editor.isTimerRunning());
    EXPECT_FLOAT_EQ (editor.view.renderScale, VextromBassEditor::renderScaleFor (lastWidth));

    // The scale that goes into the saved state is the final one.
    juce::MemoryBlock block;
    proc->getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_NEAR (xml->getDoubleAttribute ("uiScale"), lastWidth / 690.0, 1e-6);
}

TEST_F (EditorShell, TwoOpenEditorsSwitchThemeTogether)
{
    // Two plug-in instances open in one host (two bass tracks), each with the dark theme.
    VextromBassProcessor otherProc;
    VextromBassEditor first (*proc), second (otherProc);
    const auto backdropOf = [] (VextromBassEditor& e) { return guitest::snapshot (e.view).getPixelAt (2, 300); };
    ASSERT_LT (backdropOf (second).getBrightness(), 0.3f);

    first.view.showSettingsPanel();
    second.view.showSettingsPanel();
    guitest::click (first.view.settingsPanel->lightButton);

    // The other pedal follows at once: backdrop, look-and-feel colours and its open card.
    second.view.settingsPanel->setVisible (false);
    EXPECT_GT (backdropOf (second).getBrightness(), 0.6f) << "the other pedal's backdrop";
    second.view.settingsPanel->setVisible (true);
    EXPECT_EQ (second.view.lookAndFeel.findColour (juce::Label::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_EQ (second.view.presetBox.findColour (juce::ComboBox::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_TRUE (second.view.settingsPanel->lightButton.getToggleState());
    EXPECT_FALSE (second.view.settingsPanel->darkButton.getToggleState());

    // And back from the other one.
    guitest::click (second.view.settingsPanel->darkButton);
    EXPECT_FALSE (gLightMode);
    EXPECT_EQ (first.view.lookAndFeel.findColour (juce::Label::textColourId).getARGB(), Colours_::text.getARGB());
    EXPECT_TRUE (first.view.settingsPanel->darkButton.getToggleState());
}

// A host may size its window to any shape (Ardour's plug-in window, dragged wide or tall): the
// pedal is fitted whole and centred, the margins continue the backdrop, and the corner stays in
// reach. A size of the design's proportions, rounded to whole pixels, still fills the editor.
TEST_F (EditorShell, AHostWindowOfAnotherShapeFitsAndCentresThePedal)
{
    proc->uiScale = 1.0f;
    VextromBassEditor editor (*proc);
    const struct
    {
        int w, h;
    } shapes[] = { { 1300, 500 }, { 1100, 700 }, { 483, 900 } };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (juce::String (shape.w) + " x " + juce::String (shape.h));
        editor.setBounds (0, 0, shape.w, shape.h); // as a host does, past the constrainer
        const float s = juce::jmin ((float) shape.w / 690.0f, (float) shape.h / 596.0f);
        auto topLeft = juce::Point<float> (0.0f, 0.0f), bottomRight = juce::Point<float> (690.0f, 596.0f);
        editor.view.getTransform().transformPoints (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        EXPECT_NEAR (topLeft.x, (shape.w - 690.0f * s) / 2.0f, 0.01f);
        EXPECT_NEAR (topLeft.y, (shape.h - 596.0f * s) / 2.0f, 0.01f);
        EXPECT_NEAR (bottomRight.x, (shape.w + 690.0f * s) / 2.0f, 0.01f);
        EXPECT_NEAR (bottomRight.y, (shape.h + 596.0f * s) / 2.0f, 0.01f);
        EXPECT_TRUE (editor.getLocalBounds().contains (editor.resizer->getBounds()));
        EXPECT_TRUE (editor.resizer->isVisible());

        const auto shot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        const auto margin = shape.w > shape.h * 690 / 596 ? juce::Point<int> (juce::roundToInt (topLeft.x) / 2, shape.h / 2)
                                                          : juce::Point<int> (shape.w / 2, juce::roundToInt (topLeft.y) / 2);
        const auto inside = shape.w > shape.h * 690 / 596 ? juce::Point<int> (juce::roundToInt (topLeft.x) + 4, shape.h / 2)
                                                          : juce::Point<int> (shape.w / 2, juce::roundToInt (topLeft.y) + 4);
        EXPECT_EQ (shot.getPixelAt (margin.x, margin.y).getAlpha(), 255);
        EXPECT_NEAR (shot.getPixelAt (margin.x, margin.y).getBrightness(), shot.getPixelAt (inside.x, inside.y).getBrightness(), 0.05f)
            << "the margin continues the backdrop";
    }

    editor.setBounds (0, 0, 1035, 894); // 1.5 x the design, rounded
    EXPECT_TRUE (editor.view.getTransform() == juce::AffineTransform::scale (1.5f));
    EXPECT_FLOAT_EQ (proc->uiScale, 1.5f);
}

// Pedals of the other plug-in format live in another library with a theme flag of its own; what
// links them is the theme file. An open pedal takes a theme another one wrote there.
TEST_F (EditorShell, AnOpenPedalFollowsAThemeWrittenToTheFile)
{
    VextromBassEditor editor (*proc);
    ASSERT_FALSE (gLightMode);
    const auto file = gravelo::ui::uiSettingsFile();
    ASSERT_TRUE (gravelo::ui::writeLightMode (file, true));
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (2.0)); // a coarse clock
    viewtest::pump (ThemeFileFollower::kLookIntervalMs * 3);
    EXPECT_TRUE (gLightMode);
    EXPECT_EQ (editor.view.lookAndFeel.findColour (juce::Label::textColourId).getARGB(), 0xff1a1917u);

    ASSERT_TRUE (gravelo::ui::writeLightMode (file, false));
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (4.0));
    viewtest::pump (ThemeFileFollower::kLookIntervalMs * 3);
    EXPECT_FALSE (gLightMode);
}
