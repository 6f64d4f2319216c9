#include "gui/GuiTestSupport.h"

#include "gui/widgets/IconButton.h"

using IconButtonColours = guitest::ThemeGuard;

TEST_F (IconButtonColours, FollowThemeToggleAndInkStyle)
{
    const juce::Colour onColour (0xffd4820au);
    const struct
    {
        bool light, ink, on, hover;
        juce::uint32 expected;
    } cases[] = {
        { false, false, false, false, 0xfff1efe9u }, // off: the theme's text
        { true, false, false, true, 0xff1a1917u },
        { false, false, true, false, 0xffffffffu }, // on, dark: white
        { true, false, true, false, 0xffa96808u },  // on, light: each channel x 0.8, truncated
        { false, true, true, false, 0xffd4820au },  // ink: the on colour itself
        { true, true, false, false, 0xff5d6068u },  // ink off: faint, in both themes
        { false, true, false, true, 0xff82848au },  // hover: distance to white / 1.3, truncated
    };

    for (auto& c : cases)
    {
        gLightMode = c.light;
        IconButton button ("Tuner", IconButton::tuningFork);
        button.setColour (juce::TextButton::buttonOnColourId, onColour);
        button.inkStyle = c.ink;
        button.setToggleState (c.on, juce::dontSendNotification);
        EXPECT_EQ (button.iconColour (c.hover).getARGB(), c.expected)
            << "light " << c.light << " ink " << c.ink << " on " << c.on << " hover " << c.hover;
    }
}

TEST (IconButtonPaths, EachIconFitsItsSixteenUnitBox)
{
    const juce::Rectangle<float> box (0.0f, 0.0f, 16.0f, 16.0f);

    for (int icon = 0; icon < 4; ++icon)
    {
        const auto bounds = IconButton::createIconPath (icon).getBounds();
        EXPECT_FALSE (bounds.isEmpty()) << "icon " << icon;
        EXPECT_TRUE (box.contains (bounds)) << "icon " << icon << " " << bounds.toString();
    }

    // The fork: prongs from y 0.5, bend down to 10.5, stem to 15.5, 7 units across.
    const auto fork = IconButton::createIconPath (IconButton::tuningFork).getBounds();
    EXPECT_NEAR (fork.getX(), 4.5f, 1.0e-3f);
    EXPECT_NEAR (fork.getRight(), 11.5f, 1.0e-3f);
    EXPECT_NEAR (fork.getBottom(), 15.5f, 1.0e-3f);

    // The gear's teeth reach 7.3 from its centre.
    const auto gear = IconButton::createIconPath (IconButton::gear).getBounds();
    EXPECT_NEAR (gear.getY(), 8.0f - 7.3f * std::cos (0.2f), 1.0e-3f);

    EXPECT_TRUE (IconButton::createIconPath (7).isEmpty());
}

