#include "ViewTestSupport.h"

#include "gui/panels/SettingsPanel.h"
#include "processor/Parameters.h"

using namespace viewtest;
namespace id = gravelo::params::id;

namespace
{
class ViewMidiLearn : public ViewTest
{
protected:
    // The items of the menu a control opened, and a way to pick one: what the player sees.
    struct Shown
    {
        juce::Component* control = nullptr;
        juce::StringArray items;
        juce::Array<bool> enabled, ticked;
        std::function<void (int)> choose;
    };
    Shown shown;

    VextromBassView& makeStandaloneView()
    {
        gravelo::test::pretendStandalone (true);
        auto& v = makeView();
        v.setSize (VextromBassView::kDesignWidth, VextromBassView::kDesignHeight);
        v.showMenu = [this] (juce::PopupMenu& menu, juce::Component& control, std::function<void (int)> chosen) {
            shown = { &control, {}, {}, {}, std::move (chosen) };
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                shown.items.add (it.getItem().text);
                shown.enabled.add (it.getItem().isEnabled);
                shown.ticked.add (it.getItem().isTicked);
            }
        };
        return v;
    }

    // A right-click as the mouse makes one, on the control's centre.
    static void rightClick (juce::Component& c)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        const auto mods = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
        c.mouseDown (mouseAt (c, centre, mods));
        c.mouseUp (mouseAt (c, centre, mods));
    }

    static juce::MidiMessage cc (int number, int value) { return juce::MidiMessage::controllerEvent (1, number, value); }
};
} // namespace

// Right-click, the first item learns, the next Control Change moves the knob at once; the menu
// then names the CC and forgets it. The click itself neither turns the knob nor starts a drag.
TEST_F (ViewMidiLearn, ARightClickLearnsTheNextControllerAndForgetsIt)
{
    auto& v = makeStandaloneView();
    const auto before = proc->apvts.getRawParameterValue (id::ampDrive)->load();

    rightClick (v.driveKnob.slider);
    ASSERT_EQ (shown.control, &v.driveKnob.slider);
    EXPECT_EQ (shown.items, juce::StringArray ({ "Learn MIDI CC", "Forget MIDI CC" }));
    EXPECT_EQ (shown.enabled, juce::Array<bool> ({ true, false }));
    EXPECT_EQ (proc->apvts.getRawParameterValue (id::ampDrive)->load(), before);

    shown.choose (1);
    proc->midiControl.handle (cc (20, 127));
    EXPECT_FLOAT_EQ (proc->apvts.getRawParameterValue (id::ampDrive)->load(), 10.0f);
    EXPECT_FLOAT_EQ ((float) v.driveKnob.slider.getValue(), 10.0f);

    rightClick (v.driveKnob.slider);
    EXPECT_EQ (shown.items, juce::StringArray ({ "Learn MIDI CC", "Forget MIDI CC 20" }));
    shown.choose (2);
    proc->midiControl.handle (cc (20, 0));
    EXPECT_FLOAT_EQ (proc->apvts.getRawParameterValue (id::ampDrive)->load(), 10.0f) << "forgotten";
}

// Every control a player turns or switches offers learning; switches also offer toggling on
// each press. Shift+F10 opens the focused control's menu.
TEST_F (ViewMidiLearn, EveryControlOffersItAndSwitchesCanToggle)
{
    auto& v = makeStandaloneView();
    const std::pair<juce::Component*, bool> controls[] = {
        { &v.inputKnob.slider, false },
        { &v.compKnob.slider, false },
        { &v.outputKnob.slider, false },
        { &v.driveKnob.slider, false },
        { &v.grindKnob.slider, false },
        { &v.bassKnob.slider, false },
        { &v.trebleKnob.slider, false },
        { &v.presenceKnob.slider, false },
        { &v.scoopKnob.slider, false },
        { &v.grindButton, true },
        { &v.cabButton, true },
        { &v.tunerButton, true },
        { &v.muteToggle, true },
        { &v.bypassButton, true },
        { &v.prevButton, false },
        { &v.nextButton, false },
    };
    for (const auto& [control, isSwitch] : controls)
    {
        SCOPED_TRACE (control->getName().toStdString() + " " + control->getTitle().toStdString());
        shown = {};
        rightClick (*control);
        ASSERT_EQ (shown.control, control);
        EXPECT_EQ (shown.items[0], "Learn MIDI CC");
        EXPECT_EQ (shown.items.contains ("Toggle on each press"), isSwitch);
    }

    // A footswitch that sends only 127 toggles the tuner once it is told to; the view follows.
    rightClick (v.tunerButton);
    shown.choose (1);
    proc->midiControl.handle (cc (64, 127)); // learnt, and it already switches the tuner on
    EXPECT_TRUE (proc->tunerOn.load());
    rightClick (v.tunerButton);
    EXPECT_EQ (shown.items[2], "Toggle on each press");
    shown.choose (3);
    proc->midiControl.handle (cc (64, 127));
    EXPECT_FALSE (proc->tunerOn.load());
    proc->midiControl.handle (cc (64, 0));
    proc->midiControl.handle (cc (64, 127));
    EXPECT_TRUE (proc->tunerOn.load());
    pump (2 * VextromBassView::kTickMs + 10);
    EXPECT_TRUE (v.tunerButton.getToggleState());
    EXPECT_TRUE (v.muteToggle.isVisible()) << "the tuner is shown";

    showOnDesktop (v);
    v.bypassButton.grabKeyboardFocus();
    shown = {};
    EXPECT_TRUE (press (v, juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (shown.control, &v.bypassButton);
}

// In a plug-in host the host maps MIDI: no menu, and a right-click does what it did before.
TEST_F (ViewMidiLearn, APlugInHasNoLearningMenu)
{
    auto& v = makeView();
    bool menuShown = false;
    v.showMenu = [&menuShown] (juce::PopupMenu&, juce::Component&, std::function<void (int)>) { menuShown = true; };
    rightClick (v.driveKnob.slider);
    EXPECT_FALSE (menuShown);
}

// A preset that MIDI loads is one step of the undo history, and the settings card lists what
// was learnt and forgets it all.
TEST_F (ViewMidiLearn, MidiPresetLoadsAreUndoneAndTheCardListsMappings)
{
    auto& v = makeStandaloneView();
    proc->midiControl.handle (juce::MidiMessage::programChange (1, 4));
    EXPECT_EQ (proc->getCurrentProgram(), 4);
    EXPECT_TRUE (v.history.undo());
    EXPECT_EQ (proc->getCurrentProgram(), 0);
    EXPECT_FLOAT_EQ (proc->apvts.getRawParameterValue (id::ampDrive)->load(), 5.0f);

    proc->withMidiMap ([] (gravelo::control::MidiMap& map) {
        map.learn (id::cab);
        map.handle (juce::MidiMessage::controllerEvent (1, 30, 0));
    });
    v.showSettingsPanel();
    auto* section = v.settingsPanel->midiSection();
    ASSERT_NE (section, nullptr);
    EXPECT_EQ (section->mappings.getText(), "CAB: CC 30");
    EXPECT_TRUE (section->forgetAllButton.isEnabled());
    section->channelBox.setSelectedId (MidiSection::kAnyChannelId + 3, juce::sendNotificationSync);
    EXPECT_EQ (proc->withMidiMap ([] (gravelo::control::MidiMap& map) { return map.channel(); }), 3);
    guitest::click (section->forgetAllButton);
    EXPECT_TRUE (proc->withMidiMap ([] (gravelo::control::MidiMap& map) { return map.all().empty(); }));
    EXPECT_FALSE (section->forgetAllButton.isEnabled());
}
