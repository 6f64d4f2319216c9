#include "ViewTestSupport.h"

#include "gui/panels/SettingsPanel.h"
#include "processor/CabinetIrTestSupport.h"

namespace
{
namespace ir = gravelo::test::cabinet;

// The pedal with CAB's menu reached as the player reaches it, and a chooser that hands over
// whichever file the test names.
class ViewCabinetIr : public viewtest::ViewTest
{
protected:
    juce::File folder = juce::File::createTempFile ("irs");
    juce::File chosen;
    int chooserOpened = 0;

    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        ViewTest::TearDown();
        folder.deleteRecursively();
    }

    VextromBassView& makeShownView()
    {
        auto& v = makeView();
        v.chooseCabinetIrFile = [this] (std::function<void (const juce::File&)> hand) {
            ++chooserOpened;
            if (chosen != juce::File())
                hand (chosen);
        };
        viewtest::showOnDesktop (v);
        return v;
    }

    juce::File cabinet (const char* name, int length = 480)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (ir::writeAudio (file, ir::taps (1, length, { { 0, 1.0f }, { 3, 0.5f } }), 48000.0));
        return file;
    }

    // The menu that is open now (JUCE's menus are modal), or null.
    static juce::Component* openMenu()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && dynamic_cast<juce::AlertWindow*> (modal) == nullptr ? modal : nullptr;
    }

    // Picks the menu's nth enabled item (from 1) with the keyboard, as a player would: the
    // first Down highlights the first item.
    static void pick (int nth)
    {
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr) << "no menu open";
        for (int i = 0; i < nth; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        viewtest::pump (100);
    }

    static juce::AlertWindow* noteIn (VextromBassView& v)
    {
        for (auto* c : v.getChildren())
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (c); alert != nullptr && alert->isVisible())
                return alert;
        return nullptr;
    }
};
} // namespace

TEST_F (ViewCabinetIr, RightClickOnCabOpensItsMenuWithoutSwitchingCab)
{
    auto& v = makeShownView();
    const auto cabBefore = gravelo::test::valueOf (*proc, "cab");

    const auto at = v.cabButton.getLocalBounds().getCentre().toFloat();
    const auto rightClick = viewtest::mouseAt (v.cabButton, at, juce::ModifierKeys::rightButtonModifier);
    v.cabButton.mouseDown (rightClick);
    v.cabButton.mouseUp (rightClick);
    viewtest::pump();

    EXPECT_EQ (gravelo::test::valueOf (*proc, "cab"), cabBefore);
    ASSERT_NE (openMenu(), nullptr);
    juce::PopupMenu::dismissAllActiveMenus();
    viewtest::pump();

    // A left click still switches it.
    guitest::click (v.cabButton);
    EXPECT_NE (gravelo::test::valueOf (*proc, "cab"), cabBefore);
}

TEST_F (ViewCabinetIr, FromTheKeyboardTheMenuLoadsAndForgetsAResponse)
{
    auto& v = makeShownView();
    chosen = cabinet ("Ampeg 8x10.wav");

    // Shift+F10 on the focused CAB, then the first item: "Load cabinet IR...".
    v.cabButton.grabKeyboardFocus();
    EXPECT_TRUE (viewtest::press (v, juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0)));
    viewtest::pump();
    pick (1);

    EXPECT_EQ (chooserOpened, 1);
    EXPECT_TRUE (proc->hasCabinetIr());
    EXPECT_EQ (proc->cabinetIrName(), "Ampeg 8x10");
    EXPECT_TRUE (v.cabButton.getTooltip().contains ("\"Ampeg 8x10\""));

    // The second item, "Forget cabinet IR", which is enabled now. (JUCE hands the keyboard back
    // to CAB once the menu has gone, through X focus events this private display may not send.)
    viewtest::settleFocus (v);
    v.cabButton.grabKeyboardFocus();
    EXPECT_TRUE (viewtest::press (v, juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0)));
    viewtest::pump();
    pick (2);
    EXPECT_FALSE (proc->hasCabinetIr());
    EXPECT_FALSE (v.cabButton.getTooltip().contains ("Ampeg"));
}

TEST_F (ViewCabinetIr, ARefusedFileLeavesTheLoadedOneAndSaysWhy)
{
    auto& v = makeShownView();
    chosen = cabinet ("Good.wav");
    v.chooseCabinetIr();
    ASSERT_EQ (proc->cabinetIrName(), "Good");

    // From CAB's menu: a note over the pedal, its reason the processor's.
    const auto text = folder.getChildFile ("notes.txt");
    ASSERT_TRUE (text.replaceWithText ("not a cabinet"));
    chosen = text;
    v.chooseCabinetIr();
    EXPECT_EQ (proc->cabinetIrName(), "Good") << "nothing changed";
    auto* note = noteIn (v);
    ASSERT_NE (note, nullptr);
    EXPECT_EQ (note->getName(), "Cabinet IR not loaded");
    EXPECT_EQ (note->getDescription(), "Cabinet IR not loaded. " + proc->loadCabinetIr (text).getErrorMessage());
    EXPECT_TRUE (viewtest::press (v, juce::KeyPress (juce::KeyPress::escapeKey)));
    viewtest::pump();
    EXPECT_EQ (noteIn (v), nullptr) << "Escape closes it";

    // From the card: the card's own note, and the card names the one still loaded.
    v.showSettingsPanel();
    auto& card = *v.settingsPanel;
    EXPECT_EQ (card.irName.getText(), "Loaded: Good");
    guitest::click (card.loadIrButton);
    viewtest::pump();
    EXPECT_EQ (noteIn (v), nullptr);
    EXPECT_EQ (card.irNote.getText(), proc->loadCabinetIr (text).getErrorMessage());
    EXPECT_TRUE (card.irNote.getText().startsWith ("notes.txt"));

    // Forget on the card clears both, and a cancelled chooser changes nothing.
    guitest::click (card.forgetIrButton);
    EXPECT_FALSE (proc->hasCabinetIr());
    EXPECT_EQ (card.irName.getText(), "None loaded: CAB plays its built-in top cut");
    EXPECT_TRUE (card.irNote.getText().isEmpty());
    chosen = juce::File();
    guitest::click (card.loadIrButton);
    viewtest::pump();
    EXPECT_FALSE (proc->hasCabinetIr());
}

TEST_F (ViewCabinetIr, AResponseThatArrivesWithAStateIsNamedAtTheNextTick)
{
    auto& v = makeView();
    VextromBassProcessor other;
    ASSERT_TRUE (other.loadCabinetIr (cabinet ("From a session.wav")).wasOk());
    juce::MemoryBlock state;
    other.getStateInformation (state);

    proc->setStateInformation (state.getData(), (int) state.getSize());
    v.timerCallback();
    EXPECT_TRUE (v.cabButton.getTooltip().contains ("\"From a session\""));
}

// Where the system offers no chooser of its own, JUCE's opens inside the pedal, in its look.
TEST_F (ViewCabinetIr, JucesOwnChooserOpensInsideThePedalInItsTheme)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "a system file dialog is installed here";

    for (bool light : { false, true })
    {
        gLightMode = light;
        auto& v = makeView();
        v.chooseCabinetIr();
        viewtest::pump();

        juce::FileChooserDialogBox* box = nullptr;
        for (auto* c : v.getChildren())
            if (auto* b = dynamic_cast<juce::FileChooserDialogBox*> (c))
                box = b;
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (&box->getLookAndFeel(), &v.lookAndFeel);
        EXPECT_TRUE (v.getLocalBounds().contains (box->getBounds()));
        EXPECT_EQ (box->findColour (juce::ListBox::backgroundColourId), Theme::fieldFill());
        EXPECT_EQ (box->getBackgroundColour(), Theme::windowFill());

        view.reset(); // with the chooser still open
        viewtest::pump();
    }
}
