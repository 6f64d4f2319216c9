#include "ViewTestSupport.h"

#include "../FakeAudioDevice.h"

#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"
#include "processor/Parameters.h"

namespace
{
namespace id = gravelo::params::id;
using gravelo::test::setValue;
using gravelo::test::valueOf;
using viewtest::focused;
using viewtest::press;
using K = juce::KeyPress;

const K kTab (K::tabKey), kShiftTab (K::tabKey, juce::ModifierKeys::shiftModifier, 0);
const K kUndo ('z', juce::ModifierKeys::commandModifier, 0);
const K kRedo ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const K kRedoY ('y', juce::ModifierKeys::commandModifier, 0);

// A press and release of the left button, delivered by the window as a real click is.
void clickAt (juce::Component& window, juce::Point<int> inWindow)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto at = inWindow.toFloat();
    const auto t = juce::Time::currentTimeMillis();
    using Source = juce::MouseInputSource;
    peer->handleMouseEvent (Source::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier,
                            Source::defaultPressure, Source::defaultOrientation, t);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at, {}, Source::defaultPressure, Source::defaultOrientation, t + 5);
    viewtest::pump (20);
}

// The editor of a knob's open value box, or null.
juce::TextEditor* openValueBox (juce::Slider& knob)
{
    for (auto* child : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return box->getCurrentTextEditor();
    return nullptr;
}

// How many pixels of the area differ between two snapshots of the same view.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection (a.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

class ViewKeyboard : public viewtest::ViewTest
{
protected:
    // The view as the window's content, on the desktop, nothing focused yet.
    VextromBassView& showView()
    {
        auto& v = makeView();
        viewtest::showOnDesktop (v);
        return v;
    }

    void SetUp() override
    {
        ViewTest::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&hostDefault);
    }

    void TearDown() override
    {
        ViewTest::TearDown();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    guitest::FakeAudioDevices devices;
    juce::LookAndFeel_V4 hostDefault;
};
} // namespace

TEST_F (ViewKeyboard, TabStopsAreTheControlsInReadingOrderAndNothingElse)
{
    auto& v = makeView();

    // Written out from the layout: the top band left to right, then the pedal row by row.
    const std::vector<juce::Component*> expected {
        &v.inputKnob.slider,
        &v.compKnob.slider,
        &v.prevButton,
        &v.presetBox,
        &v.nextButton,
        &v.tunerButton,
        &v.cabButton,
        &v.settingsButton,
        &v.bypassButton,
        &v.outputKnob.slider,
        &v.driveKnob.slider,
        &v.grindButton,
        &v.grindKnob.slider,
        &v.siteLink,
        &v.bassKnob.slider,
        &v.trebleKnob.slider,
        &v.presenceKnob.slider,
        &v.scoopKnob.slider,
        &v.muteToggle,
    };
    EXPECT_EQ (v.focusOrder(), expected);

    // What Tab really visits: no value box, label, meter or tooltip, no hidden mute switch.
    auto shown = expected;
    shown.pop_back();
    EXPECT_EQ (juce::KeyboardFocusTraverser().getAllComponents (&v), shown);

    // With the tuner shown the pedal's controls give way to the mute switch.
    v.tunerButton.setToggleState (true, juce::sendNotificationSync);
    v.tunerButton.onClick();
    const std::vector<juce::Component*> withTuner (expected.begin(), expected.begin() + 10);
    auto tunerStops = withTuner;
    tunerStops.push_back (&v.muteToggle);
    EXPECT_EQ (juce::KeyboardFocusTraverser().getAllComponents (&v), tunerStops);
}

TEST_F (ViewKeyboard, TabWalksEveryControlAndEachStopShowsItsRing)
{
    auto& v = showView();
    ASSERT_EQ (focused(), nullptr);
    const auto unfocused = guitest::snapshot (v);

    auto stops = v.focusOrder();
    stops.pop_back(); // the mute switch shows only with the tuner

    for (size_t i = 0; i <= stops.size(); ++i)
    {
        ASSERT_TRUE (press (v, kTab));
        auto* expected = stops[i % stops.size()]; // the last Tab wraps round to the first
        ASSERT_EQ (focused(), expected) << "stop " << i << " (" << expected->getName() << ")";

        const auto ring = v.focusRingBounds();
        ASSERT_FALSE (ring.isEmpty()) << expected->getName();
        viewtest::pump (5);
        EXPECT_EQ (v.shownFocusRing, ring) << "the screen is repainted where the ring moved";
        EXPECT_TRUE (ring.contains (v.getLocalArea (expected, expected->getLocalBounds()).getCentre()));
        EXPECT_GT (differingPixels (unfocused, guitest::snapshot (v), ring.expanded (2)), 40)
            << "no visible ring at " << expected->getName();
    }

    ASSERT_TRUE (press (v, kShiftTab));
    EXPECT_EQ (focused(), stops.back());
}

TEST_F (ViewKeyboard, TabFromNothingStartsAtEitherEndAndAClickHidesTheRing)
{
    auto& v = showView();
    ASSERT_TRUE (press (v, kShiftTab));
    EXPECT_EQ (focused(), &v.scoopKnob.slider);
    EXPECT_FALSE (v.focusRingBounds().isEmpty());

    // A click focuses the knob quietly, like a browser's focus-visible; the next Tab shows it.
    clickAt (v, v.bassKnob.slider.getBounds().getCentre());
    EXPECT_EQ (focused(), &v.bassKnob.slider);
    EXPECT_TRUE (v.focusRingBounds().isEmpty());
    press (v, kTab);
    EXPECT_EQ (focused(), &v.trebleKnob.slider);
    EXPECT_FALSE (v.focusRingBounds().isEmpty());
}

TEST_F (ViewKeyboard, AFocusedKnobStepsByATenthAndButtonsTakeSpaceAndReturn)
{
    auto& v = showView();
    setValue (*proc, id::ampTreble, 5.0f);
    v.trebleKnob.slider.grabKeyboardFocus();

    press (v, K (K::upKey));
    EXPECT_NEAR (valueOf (*proc, id::ampTreble), 5.1f, 1e-5f) << "a step the one-decimal box shows";
    EXPECT_EQ (v.trebleKnob.slider.getTextFromValue (v.trebleKnob.slider.getValue()), "5.1");
    press (v, K (K::endKey));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampTreble), 10.0f);
    press (v, K (K::deleteKey));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampTreble), 5.0f);

    v.bypassButton.grabKeyboardFocus();
    press (v, K (K::spaceKey));
    viewtest::pump();
    EXPECT_TRUE (proc->bypassed.load());
    press (v, K (K::returnKey));
    viewtest::pump();
    EXPECT_FALSE (proc->bypassed.load());

    // The switch printed on the pedal too.
    v.grindButton.grabKeyboardFocus();
    press (v, K (K::spaceKey));
    viewtest::pump();
    EXPECT_FLOAT_EQ (valueOf (*proc, id::grindOn), 0.0f);
}

// Shift's steps of 0.01 show: two decimals in the value box and the tooltip while Shift adjusts
// the knob (keys or a drag), one again once Shift is let go or a plain step follows.
TEST_F (ViewKeyboard, FineStepsShowTwoDecimalsWhileShiftAdjusts)
{
    auto& v = showView();
    setValue (*proc, id::ampDrive, 8.0f);
    auto& knob = v.driveKnob.slider;
    knob.grabKeyboardFocus();
    const auto box = [&] {
        for (auto* child : knob.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        return juce::String();
    };
    const K shiftUp (K::upKey, juce::ModifierKeys::shiftModifier, 0);

    const struct
    {
        K key;
        bool shiftHeld;
        const char* shown;
    } steps[] = {
        { shiftUp, true, "8.01" },
        { shiftUp, true, "8.02" },
        { K (K::upKey), false, "8.1" }, // 8.12 in one decimal
        { shiftUp, true, "8.13" },
        { K (K::downKey, juce::ModifierKeys::shiftModifier, 0), true, "8.12" },
    };
    juce::ModifierKeys::currentModifiers = {};
    for (const auto& s : steps)
    {
        juce::ModifierKeys::currentModifiers = s.shiftHeld ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        press (v, s.key);
        EXPECT_EQ (box(), s.shown);
        EXPECT_TRUE (knob.getTooltip().startsWith (juce::String ("DRIVE: ") + s.shown)) << knob.getTooltip();
    }

    // Shift let go, wherever the mouse is: one decimal again.
    juce::ModifierKeys::currentModifiers = {};
    viewtest::pump (150);
    EXPECT_EQ (box(), "8.1");
    EXPECT_TRUE (knob.getTooltip().startsWith ("DRIVE: 8.1\n")) << knob.getTooltip();

    // The trims step by 0.1 only: they keep their one decimal.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    v.inputKnob.slider.grabKeyboardFocus();
    press (v, K (K::upKey));
    press (v, shiftUp);
    EXPECT_EQ (v.inputKnob.slider.getTextFromValue (v.inputKnob.slider.getValue()), "0.1 dB");
    juce::ModifierKeys::currentModifiers = {};
}

// Return on a knob opens its value box; Return or Escape in the box, whatever was typed, gives
// the keyboard back to the knob, so the next key turns it or opens the box again.
TEST_F (ViewKeyboard, AfterTheValueBoxTheKeyboardStaysWithTheKnob)
{
    auto& v = showView();
    auto& knob = v.trebleKnob.slider;
    setValue (*proc, id::ampTreble, 5.0f);
    knob.grabKeyboardFocus();

    const struct
    {
        const char* typed;
        int key;
        float treble;
    } cases[] = {
        { "7.5", K::returnKey, 7.5f },
        { "7,5x", K::returnKey, 7.5f }, // a typo changes nothing
        { "2", K::escapeKey, 7.5f },    // Escape drops what was typed
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        ASSERT_TRUE (knob.hasKeyboardFocus (false));
        press (v, K (K::returnKey));
        auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (editor, nullptr) << "Return opens the box with the keyboard in it";
        editor->setText (c.typed);
        editor->keyPressed (K (c.key));
        viewtest::pump (10);
        EXPECT_FLOAT_EQ (valueOf (*proc, id::ampTreble), c.treble);
        EXPECT_TRUE (knob.hasKeyboardFocus (false));
    }

    press (v, K (K::upKey));
    EXPECT_NEAR (valueOf (*proc, id::ampTreble), 7.6f, 1e-5f);
}

// In a host: the player turns a knob, works in the host's window, then clicks a value box. The
// click gives the pedal's window the X input focus back, and JUCE then hands the keyboard to
// what had it when the window lost it, the knob, under the open box; the box must keep it and
// take what is typed.
TEST_F (ViewKeyboard, AValueBoxClickedFromAnotherWindowTakesWhatIsTyped)
{
    for (const auto keys : { viewtest::KeysCome::afterTheFocusEvent, viewtest::KeysCome::withTheFocusEvent })
    {
        SCOPED_TRACE (viewtest::describe (keys));
        auto& v = showView(); // a window of its own each time
        auto& knob = v.driveKnob.slider;
        setValue (*proc, id::ampDrive, 8.4f);
        knob.grabKeyboardFocus();
        viewtest::settleFocus (v);
        viewtest::OtherWindow host;
        host.takeFocus();
        ASSERT_EQ (focused(), nullptr);

        // A button press on the window takes the X focus for it (JUCE's toFront), then the click.
        v.getPeer()->toFront (true);
        const auto b = knob.getBounds();
        clickAt (v, { b.getCentreX(), b.getBottom() - knob.getTextBoxHeight() / 2 });
        auto* editor = openValueBox (knob);
        ASSERT_NE (editor, nullptr) << "the click opens the box";
        EXPECT_EQ (editor->getText(), "8.4");
        viewtest::focusComesBack (v, keys);
        if (keys == viewtest::KeysCome::afterTheFocusEvent)
        {
            EXPECT_EQ (focused(), editor) << "the open box has the keyboard";
        }

        for (auto c : juce::String ("7.2"))
            press (v, K ((int) c, {}, c));
        press (v, K (K::returnKey));
        viewtest::pump (10);
        EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 7.2f);
        EXPECT_TRUE (knob.hasKeyboardFocus (false));
    }
}

TEST_F (ViewKeyboard, UndoAndRedoGesturesFromTheKeyboard)
{
    auto& v = showView();
    setValue (*proc, id::ampDrive, 5.0f);
    auto& drive = v.driveKnob.slider;

    // A drag, then a switch: two steps.
    drive.mouseDown (viewtest::mouseAt (drive, { 50, 50 }));
    for (float dy : { -12.0f, -24.0f, -48.0f })
        drive.mouseDrag (viewtest::mouseAt (drive, { 50, 50 + dy }));
    drive.mouseUp (viewtest::mouseAt (drive, { 50, 2 }));
    ASSERT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 7.0f);
    guitest::click (v.grindButton);
    ASSERT_FLOAT_EQ (valueOf (*proc, id::grindOn), 0.0f);

    // With nothing focused the keys reach the window itself.
    ASSERT_EQ (focused(), nullptr);
    EXPECT_TRUE (press (v, kUndo));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::grindOn), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 7.0f);
    EXPECT_TRUE (press (v, kUndo));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 5.0f) << "the whole drag in one step";
    EXPECT_FLOAT_EQ (drive.getValue(), 5.0);

    // From a focused knob they pass on up to the pedal.
    v.bassKnob.slider.grabKeyboardFocus();
    EXPECT_TRUE (press (v, kRedo));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampDrive), 7.0f);
    EXPECT_TRUE (press (v, kRedoY));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::grindOn), 0.0f);
}

TEST_F (ViewKeyboard, UndoReachesThePedalInsideAWindowWithNothingFocused)
{
    // As in the standalone application: the pedal inside a window that has the keyboard.
    juce::Component window;
    window.setSize (VextromBassView::kDesignWidth, VextromBassView::kDesignHeight);
    auto& v = makeView();
    window.addAndMakeVisible (v);
    viewtest::showOnDesktop (window);

    setValue (*proc, id::ampBass, 8.5f);
    v.bassKnob.slider.keyPressed (K (K::pageDownKey));
    ASSERT_FLOAT_EQ (valueOf (*proc, id::ampBass), 7.5f);

    ASSERT_EQ (focused(), nullptr);
    EXPECT_TRUE (press (window, kUndo));
    EXPECT_FLOAT_EQ (valueOf (*proc, id::ampBass), 8.5f);

    // Tab starts in the pedal too.
    EXPECT_TRUE (press (window, kTab));
    EXPECT_EQ (focused(), &v.inputKnob.slider);

    window.removeChildComponent (&v);
    view.reset();
}

TEST_F (ViewKeyboard, EscapeClosesTheCardsAndTheKeyboardGoesBackToTheGear)
{
    gravelo::test::pretendStandalone (true);
    auto& v = showView();
    v.findAudioSetup = [this] { return gravelo::ui::AudioSetup { &devices, { 1, 2 }, nullptr }; };

    // Opened from the keyboard, the card takes the keyboard, and Tab stays on it.
    v.settingsButton.grabKeyboardFocus();
    press (v, K (K::spaceKey));
    viewtest::pump();
    ASSERT_NE (v.settingsPanel, nullptr);
    EXPECT_EQ (focused(), &v.settingsPanel->darkButton);
    // Reading order: the theme, the MIDI channel beside it (the standalone's column), the card's
    // knobs left to right, "Load cabinet IR..." ("Forget" has nothing to forget), the manual,
    // the bottom row, and round again.
    auto& card = *v.settingsPanel;
    ASSERT_NE (card.midiSection(), nullptr);
    const std::vector<juce::Component*> cardStops { &card.lightButton, &card.midiSection()->channelBox,
                                                    &card.parameterKnobs.at (0)->slider, &card.parameterKnobs.at (1)->slider,
                                                    &card.tunerKnob.slider, &card.loadIrButton, &card.manualButton,
                                                    &card.audioButton, &card.closeButton, &card.darkButton };
    for (auto* stop : cardStops)
    {
        press (v, kTab);
        EXPECT_EQ (focused(), stop);
    }

    press (v, K (K::escapeKey));
    viewtest::pump();
    EXPECT_EQ (v.settingsPanel, nullptr);
    EXPECT_EQ (focused(), &v.settingsButton);

    // The audio card, and Escape with nothing focused at all.
    guitest::click (v.settingsButton);
    guitest::click (v.settingsPanel->audioButton);
    viewtest::pump();
    ASSERT_NE (v.audioPanel, nullptr);
    juce::Component::unfocusAllComponents();
    EXPECT_TRUE (press (v, K (K::escapeKey)));
    viewtest::pump();
    EXPECT_EQ (v.audioPanel, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);

    // Nothing open: Escape is not the pedal's.
    EXPECT_FALSE (press (v, K (K::escapeKey)));
}
