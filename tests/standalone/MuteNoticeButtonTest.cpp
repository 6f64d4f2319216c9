/*
 * Opens the standalone window with input muted so the wrapper shows its notice bar. It then checks
 * that the bar's one visible Settings... button is a MuteNoticeButton that opens the pedal's audio
 * panel rather than JUCE's Audio/MIDI Settings dialog. It also checks that the button takes the
 * stock button's bounds as the window resizes.
 */
#include "StandaloneWindowFixture.h"

#include "gui/panels/AudioPanel.h"

using MuteNotice = windowtest::StandaloneWindow;

namespace
{
// Counts top-level dialogs on the desktop named like JUCE's stock audio settings window; zero
// after the click means that window never opened.
int jucesAudioDialogs()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)))
            count += dialog->getName() == "Audio/MIDI Settings" ? 1 : 0;
    return count;
}

// Walks the whole tree, so a visible match at any depth counts; a count of exactly 1, rather than
// a find, shows the stock button is not also showing.
int buttonsCalled (juce::Component& c, const juce::String& text)
{
    int count = 0;
    for (auto* child : c.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->isVisible() && b->getButtonText() == text)
            ++count;
        count += buttonsCalled (*child, text);
    }
    return count;
}
} // namespace

TEST_F (MuteNotice, SettingsOpensThePedalsAudioCardNotJucesWindow)
{
    open (true);
    ASSERT_EQ (buttonsCalled (*window, "Settings..."), 1) << "one button in the notice bar: ours";
    auto* settings = windowtest::visibleButtonIn (*window, "Settings...");
    ASSERT_NE (dynamic_cast<MuteNoticeButton*> (settings), nullptr);
    EXPECT_FALSE (editor().isParentOf (settings)) << "it sits in the wrapper's notice bar, not on the pedal";

    guitest::click (*settings);
    viewtest::pump (100);

    EXPECT_NE (editor().view.audioPanel, nullptr);
    EXPECT_EQ (jucesAudioDialogs(), 0);
    // Repeated as an assertion so the next line never dereferences a null panel.
    ASSERT_NE (editor().view.audioPanel, nullptr);
    EXPECT_NE (editor().view.audioPanel->muteInputToggle.getParentComponent(), nullptr) << "with the mute switch";
}

TEST_F (MuteNotice, TheButtonKeepsTheWrappersPlaceAsTheWindowChanges)
{
    open (true);
    auto* ours = dynamic_cast<MuteNoticeButton*> (windowtest::visibleButtonIn (*window, "Settings..."));
    ASSERT_NE (ours, nullptr);
    juce::Button* stock = nullptr;
    for (auto* sibling : ours->getParentComponent()->getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (sibling); b != nullptr && b != ours && b->getButtonText() == "Settings...")
            stock = b;
    ASSERT_NE (stock, nullptr);

    editor().setSize (1035, 894); // the notice bar follows the window's width
    viewtest::pump (50);
    EXPECT_EQ (ours->getBounds(), stock->getBounds());
    EXPECT_FALSE (stock->isVisible());

    stock->setVisible (true); // whatever the wrapper does, its own button stays hidden
    EXPECT_FALSE (stock->isVisible());
}
