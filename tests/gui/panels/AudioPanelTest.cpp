#include "gui/FakeAudioDevice.h"
#include "gui/GuiTestSupport.h"

#include "gui/panels/AudioPanel.h"

namespace
{
class AudioPanelTest : public guitest::ThemeGuard
{
protected:
    guitest::FakeAudioDevices devices;
    juce::Value mute { true };
};
} // namespace

TEST_F (AudioPanelTest, LaysOutTheCardCentredInTheView)
{
    AudioPanel panel (devices, 1, 2, &mute); // the pedal's own limits
    panel.setSize (690, 596);

    // Card 540 x 520 at ((690 - 540) / 2, (596 - 520) / 2) = (75, 38).
    EXPECT_EQ (panel.titleLabel.getBounds(), juce::Rectangle<int> (103, 62, 484, 26));
    EXPECT_EQ (panel.muteInputToggle.getBounds(), juce::Rectangle<int> (103, 502, 388, 32));
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (507, 502, 80, 32));
    // The stock selector fits its own height to its rows; where it starts and its width are ours,
    // and with a device open its rows still end above the bottom row.
    EXPECT_EQ (panel.deviceSelector.getBounds().withHeight (390), juce::Rectangle<int> (103, 98, 484, 390));
    EXPECT_LE (panel.deviceSelector.getBottom(), panel.closeButton.getY());
}

TEST_F (AudioPanelTest, TheMuteSwitchIsThereOnlyWithAValueAndFollowsIt)
{
    AudioPanel without (devices, 0, 2, nullptr);
    EXPECT_EQ (without.muteInputToggle.getParentComponent(), nullptr);

    AudioPanel with (devices, 2, 2, &mute);
    ASSERT_EQ (with.muteInputToggle.getParentComponent(), &with);
    EXPECT_TRUE (with.muteInputToggle.isVisible());
    EXPECT_EQ (with.muteInputToggle.findColour (juce::ToggleButton::tickColourId).getARGB(), 0xffff5a4eu);

    EXPECT_TRUE (with.muteInputToggle.getToggleState());
    mute = false;
    EXPECT_FALSE (with.muteInputToggle.getToggleState());
    guitest::click (with.muteInputToggle);
    EXPECT_TRUE ((bool) mute.getValue()) << "the switch writes the wrapper's value";
}

TEST_F (AudioPanelTest, CloseRunsOnClose)
{
    AudioPanel panel (devices, 2, 2, nullptr);
    int closed = 0;
    panel.onClose = [&closed] { ++closed; };
    guitest::click (panel.closeButton);
    EXPECT_EQ (closed, 1);
}

TEST_F (AudioPanelTest, TitleTakesTheThemeTextColourWhenBuilt)
{
    for (bool light : { false, true })
    {
        gLightMode = light;
        AudioPanel panel (devices, 2, 2, nullptr);
        EXPECT_EQ (panel.titleLabel.findColour (juce::Label::textColourId).getARGB(), light ? 0xff1a1917u : 0xfff1efe9u);
    }
}

namespace
{
// The stock selector's list of input channels: the list its "Active input channels:" label names.
juce::ListBox* inputList (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->getText().containsIgnoreCase ("input channels"))
                return dynamic_cast<juce::ListBox*> (label->getAttachedComponent());
        if (auto* found = inputList (*child))
            return found;
    }
    return nullptr;
}

juce::BigInteger channels (std::initializer_list<int> bits)
{
    juce::BigInteger b;
    for (int bit : bits)
        b.setBit (bit);
    return b;
}
} // namespace

// The bass may be on any input: the card lists them one by one, the player picks the one, and
// the pick comes back with the saved audio set-up.
TEST_F (AudioPanelTest, ThePlayerPicksTheInputTheBassIsOnAndItIsKept)
{
    guitest::FakeAudioDevices pedal (1); // the standalone asks for its one input
    ASSERT_EQ (pedal.getAudioDeviceSetup().inputChannels, channels ({ 0 }));

    AudioPanel panel (pedal, 1, 2, nullptr);
    panel.setSize (690, 596);
    auto* list = inputList (panel.deviceSelector);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getModel()->getNumRows(), 2) << "the inputs one by one, not as one pair";

    // Return on a row flips its tick, as a click on the tick does.
    list->selectRow (1);
    list->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (pedal.getAudioDeviceSetup().inputChannels, channels ({ 1 })) << "the tick moves to In 2";
    EXPECT_EQ (pedal.getCurrentAudioDevice()->getActiveInputChannels(), channels ({ 1 }));

    list->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (pedal.getAudioDeviceSetup().inputChannels, channels ({ 1 })) << "the one input cannot be unticked";

    const auto saved = pedal.createStateXml();
    ASSERT_NE (saved, nullptr);
    guitest::FakeAudioDevices reopened (1, saved.get());
    EXPECT_EQ (reopened.getCurrentAudioDevice()->getActiveInputChannels(), channels ({ 1 }));
}
