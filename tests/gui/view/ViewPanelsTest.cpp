#include "ViewTestSupport.h"

#include "../FakeAudioDevice.h"

#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"

namespace
{
// The view with what the audio panel needs: a device manager with a test interface, the
// wrapper's mute value, and a stand-in for whatever default look-and-feel the host had.
class ViewPanels : public viewtest::ViewTest
{
protected:
    // Fake devices handed to the view through findAudioSetup in openInStandalone, and straight to
    // showAudioPanel in one test.
    guitest::FakeAudioDevices devices;
    // Starts true; tests pass its address as the mute input, or pass null to leave the mute toggle
    // out.
    juce::Value mute { true };
    juce::LookAndFeel_V4 hostDefault;
    // Taken from uiSettingsFile when the fixture is built; tests parse it, delete it, block its
    // folder or write it directly.
    juce::File settingsFile = gravelo::ui::uiSettingsFile();

    void SetUp() override
    {
        ViewTest::SetUp();
        // With hostDefault as the default, a test can check that the view swaps in its own
        // look-and-feel and later restores exactly this one.
        juce::LookAndFeel::setDefaultLookAndFeel (&hostDefault);
    }

    void TearDown() override
    {
        ViewTest::TearDown();
        // Cleared after the base teardown so the default does not keep pointing at hostDefault, a
        // member that dies with the fixture.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // The view in the standalone application, with this fixture's audio set-up.
    SettingsPanel& openInStandalone (juce::Value* muteInput)
    {
        gravelo::test::pretendStandalone (true);
        auto& v = makeView();
        // The pair { 1, 2 } matches the 1 and 2 another test passes to showAudioPanel. muteInput
        // may be null, and one test relies on that to leave the toggle out.
        v.findAudioSetup = [this, muteInput] { return gravelo::ui::AudioSetup { &devices, { 1, 2 }, muteInput }; };
        // The gear click is what creates settingsPanel, so the dereference below depends on it.
        guitest::click (v.settingsButton);
        return *v.settingsPanel;
    }

    static int childrenOf (VextromBassView& v, const std::function<bool (juce::Component*)>& is)
    {
        int n = 0;
        for (auto* c : v.getChildren())
            n += is (c) ? 1 : 0;
        return n;
    }

    // A pixel of the pedal's backdrop at the left edge, below whatever panel is open.
    static juce::Colour backdropPixel (VextromBassView& v)
    {
        // The card covers the whole view, so it is hidden for the snapshot; otherwise (2, 300)
        // would read the card's fill, not the backdrop.
        if (v.settingsPanel != nullptr)
            v.settingsPanel->setVisible (false);
        const auto pixel = guitest::snapshot (v).getPixelAt (2, 300);
        if (v.settingsPanel != nullptr)
            v.settingsPanel->setVisible (true);
        return pixel;
    }
};
} // namespace

TEST_F (ViewPanels, TheGearTwiceGivesOnePanelOverTheWholeView)
{
    auto& v = makeView();
    guitest::click (v.settingsButton);
    auto* first = v.settingsPanel.get();
    guitest::click (v.settingsButton);

    ASSERT_NE (first, nullptr);
    EXPECT_EQ (v.settingsPanel.get(), first);
    // Counting children by type shows the second gear press reused the card rather than stacking
    // another on top.
    EXPECT_EQ (childrenOf (v, [] (auto* c) { return dynamic_cast<SettingsPanel*> (c) != nullptr; }), 1);
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 690, 596));
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (&first->getLookAndFeel(), &v.lookAndFeel);
    EXPECT_EQ (first->darkButton.getBounds(), juce::Rectangle<int> (169, 104, 90, 30)) << "laid out for the view";
}

TEST_F (ViewPanels, CloseDeletesThePanelAfterItsClickHasReturned)
{
    auto& v = makeView();
    v.showSettingsPanel();
    // onClose only posts the deletion. The card is still there until pump runs the message loop,
    // so the handler never deletes the object it is running in.
    v.settingsPanel->onClose();
    EXPECT_NE (v.settingsPanel, nullptr) << "not from inside the handler";
    viewtest::pump();
    EXPECT_EQ (v.settingsPanel, nullptr);
    EXPECT_EQ (childrenOf (v, [] (auto* c) { return dynamic_cast<SettingsPanel*> (c) != nullptr; }), 0);

    v.showSettingsPanel();
    EXPECT_NE (v.settingsPanel, nullptr) << "and the gear opens it again";
}

TEST_F (ViewPanels, LightIsWrittenShownAndRepaintedOnceAndOnlyOnce)
{
    auto& v = makeView();
    const auto dark = backdropPixel (v);
    v.showSettingsPanel();
    auto& panel = *v.settingsPanel;

    guitest::click (panel.lightButton);

    EXPECT_TRUE (gLightMode);
    EXPECT_TRUE (panel.lightButton.getToggleState());
    EXPECT_FALSE (panel.darkButton.getToggleState());

    // The click must have written the file at once: a GraveloSettings element with lightMode "1".
    const auto xml = juce::parseXML (settingsFile);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("GraveloSettings"));
    EXPECT_EQ (xml->getStringAttribute ("lightMode"), "1");

    // The pedal, its look-and-feel and the open panel all take the light theme.
    const auto light = backdropPixel (v);
    EXPECT_GT (light.getBrightness(), 0.6f) << light.toDisplayString (true);
    EXPECT_LT (dark.getBrightness(), 0.3f) << dark.toDisplayString (true);
    // The same light text colour must reach the shared look-and-feel, the preset selector and the
    // card's title, so a single refresh covers all three.
    EXPECT_EQ (v.lookAndFeel.findColour (juce::Label::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_EQ (v.presetBox.findColour (juce::ComboBox::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_EQ (panel.titleLabel.findColour (juce::Label::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_EQ (panel.lightButton.findColour (juce::TextButton::textColourOnId).getARGB(), 0xffcc483eu);
    EXPECT_EQ (guitest::snapshot (panel).getPixelAt (160, 300).getARGB(), 0xfff6f4efu) << "the card's light fill";

    // "Light" again: nothing changes and nothing is written.
    ASSERT_TRUE (settingsFile.deleteFile());
    guitest::click (panel.lightButton);
    EXPECT_FALSE (settingsFile.exists());
    EXPECT_TRUE (gLightMode);
    EXPECT_TRUE (panel.lightButton.getToggleState());
    EXPECT_FALSE (panel.darkButton.getToggleState());

    // And back: the file follows.
    guitest::click (panel.darkButton);
    EXPECT_FALSE (gLightMode);
    EXPECT_EQ (gravelo::ui::readLightMode (settingsFile), false);
    EXPECT_EQ (v.settingsPanel.get(), &panel) << "the panel stays open";
}

TEST_F (ViewPanels, AFailedWriteStillSwitchesTheTheme)
{
    // A regular file where the settings folder should be: the write fails even for root.
    ASSERT_TRUE (settingsFile.getParentDirectory().getParentDirectory().createDirectory());
    // The grandparent folder is created first so that the parent can be made a text file. Writing
    // the settings file then has to fail.
    ASSERT_TRUE (settingsFile.getParentDirectory().replaceWithText ("in the way"));

    auto& v = makeView();
    v.showSettingsPanel();
    guitest::click (v.settingsPanel->lightButton);

    EXPECT_TRUE (gLightMode);
    EXPECT_TRUE (v.settingsPanel->lightButton.getToggleState());
    EXPECT_EQ (v.lookAndFeel.findColour (juce::Label::textColourId).getARGB(), 0xff1a1917u);
    EXPECT_FALSE (settingsFile.exists());
}

TEST_F (ViewPanels, AudioSettingsOnlyInTheStandaloneAndOnlyWithAHolder)
{
    auto& hosted = makeView();
    hosted.showSettingsPanel();
    EXPECT_FALSE (hosted.settingsPanel->audioButton.isVisible()) << "in a plug-in host";

    // The standalone application whose holder has gone: the action does nothing.
    auto& panel = openInStandalone (&mute);
    EXPECT_TRUE (panel.audioButton.isVisible());
    // An empty optional stands for a standalone whose audio holder has gone. The click must leave
    // the card open and create no audio panel.
    view->findAudioSetup = [] { return std::optional<gravelo::ui::AudioSetup>(); };
    guitest::click (panel.audioButton);
    EXPECT_EQ (view->settingsPanel.get(), &panel);
    EXPECT_EQ (view->audioPanel, nullptr);
}

TEST_F (ViewPanels, AudioSettingsSwapsThePanelsAndCloseRestoresTheDefaultLookAndFeel)
{
    auto& panel = openInStandalone (&mute);
    auto& v = *view;

    panel.onAudioSettings();
    EXPECT_NE (v.settingsPanel, nullptr) << "the swap is posted, not done inside the click";
    // The swap runs only when the message loop turns: the card is deleted and the audio panel
    // takes its place.
    viewtest::pump();

    EXPECT_EQ (v.settingsPanel, nullptr);
    ASSERT_NE (v.audioPanel, nullptr);
    auto& audio = *v.audioPanel;
    EXPECT_EQ (audio.getBounds(), juce::Rectangle<int> (0, 0, 690, 596));
    EXPECT_EQ (audio.closeButton.getBounds(), juce::Rectangle<int> (507, 502, 80, 32));
    EXPECT_EQ (audio.muteInputToggle.getParentComponent(), &audio);
    // While the audio panel is open, the view's look-and-feel is the default one, and the host's
    // default is kept in savedDefaultLookAndFeel.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &v.lookAndFeel) << "so the stock selector is set in Jost";
    EXPECT_EQ (v.savedDefaultLookAndFeel, &hostDefault);

    // A second call while a panel is open keeps the same panel object.
    v.showAudioPanel (devices, 1, 2, &mute);
    EXPECT_EQ (v.audioPanel.get(), &audio) << "one audio panel at a time";

    guitest::click (audio.closeButton);
    EXPECT_EQ (v.audioPanel, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);
    EXPECT_EQ (v.savedDefaultLookAndFeel, nullptr);
}

TEST_F (ViewPanels, WithoutAMuteValueTheBottomRowHoldsOnlyClose)
{
    auto& panel = openInStandalone (nullptr);
    guitest::click (panel.audioButton);

    ASSERT_NE (view->audioPanel, nullptr);
    auto& audio = *view->audioPanel;
    EXPECT_EQ (audio.muteInputToggle.getParentComponent(), nullptr);

    int inBottomRow = 0;
    for (auto* c : audio.getChildren())
        inBottomRow += (c->isVisible() && c->getY() == 502) ? 1 : 0;
    EXPECT_EQ (inBottomRow, 1);
    EXPECT_TRUE (audio.closeButton.isVisible());
}

TEST_F (ViewPanels, ClosingTheViewWithTheAudioPanelOpenHandsTheDefaultBack)
{
    auto& panel = openInStandalone (&mute);
    guitest::click (panel.audioButton);
    ASSERT_NE (view->audioPanel, nullptr);

    // Destroying the view while the audio panel is open must still put hostDefault back.
    view.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);
}

// The tuner's A4 is the computer's, like the theme: set on one pedal's card, it is written to
// the UI settings file and every open pedal's tuner reads against it.
TEST_F (ViewPanels, TheTunerReferenceIsWrittenAndEveryTunerReadsAgainstIt)
{
    auto& v = makeView();
    // A second view on the same processor, used to check that a reference set on one card reaches
    // the other.
    VextromBassView other (*proc);
    other.showSettingsPanel();
    v.showSettingsPanel();

    // Up from 440 by the knob's step of 2 Hz: the 442 many bands tune to.
    auto& knob = v.settingsPanel->tunerKnob.slider;
    // One up key press moves the knob one 2 Hz step, from 440 to 442.
    ASSERT_TRUE (knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (gravelo::ui::readTunerReference (settingsFile), 442);
    EXPECT_EQ (gravelo::ui::readLightMode (settingsFile), false) << "the theme kept";
    EXPECT_EQ (other.settingsPanel->tunerKnob.slider.getValue(), 442.0);

    // A 442 Hz A4 reads A4 +0.0 cents against 442, and 1200 log2 (442 / 440) = +7.85 against 440.
    const auto reading = [] (VextromBassView& pedal) {
        pedal.tuner.reset();
        for (int tick = 0; tick < 12; ++tick)
            pedal.tuner.step (442.0f);
        return pedal.tuner.noteName() + juce::String (pedal.tuner.octave()) + " " + juce::String (pedal.tuner.cents(), 1);
    };
    EXPECT_EQ (reading (v), "A4 0.0");
    EXPECT_EQ (reading (other), "A4 0.0");

    // A change made on the other view's card must move this view's knob and tuner too.
    other.settingsPanel->tunerKnob.slider.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)); // back to 440
    EXPECT_EQ (v.settingsPanel->tunerKnob.slider.getValue(), 440.0);
    EXPECT_EQ (reading (v), "A4 7.9");
    EXPECT_EQ (gravelo::ui::readTunerReference (settingsFile), 440);

    // A pedal opened later starts from the file.
    ASSERT_TRUE (gravelo::ui::writeTunerReference (settingsFile, 432));
    VextromBassView later (*proc);
    EXPECT_EQ (later.tuner.referenceHz(), 432.0f);
    EXPECT_EQ (v.tuner.referenceHz(), 432.0f) << "and the open ones follow";
}
