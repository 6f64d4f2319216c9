/*
 * Tests SiteLink: releasing the mouse inside its bounds, or pressing Return or Space, calls
 * openSite once, while a release outside or any other key does not.
 */
#include "gui/GuiTestSupport.h"

#include "gui/widgets/SiteLink.h"

namespace
{
// The mouse-down position is fixed at (5, 5) inside the link, so cases differ only in where the
// button is released.
juce::MouseEvent releaseAt (juce::Component& c, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, { 5.0f, 5.0f }, now, 1, false);
}
} // namespace

TEST (SiteLink, OpensTheSiteOnlyWhenReleasedInsideTheLink)
{
    SiteLink link;
    link.setSize (80, 30);
    int opened = 0;
    link.openSite = [&opened] { ++opened; };

    const struct
    {
        float x, y;
        bool opens;
    } cases[] = {
        { 0, 0, true },
        { 79, 29, true },
        { 79.4f, 10, true }, // positions round to whole units
        { 80, 0, false },
        { 79.6f, 10, false },
        { 0, 30, false },
        { -1, 5, false },
        { 200, 200, false },
    };

    // For an 80 × 30 link, (79, 29) is the last pixel inside, and x 80 or y 30 is outside. 79.4
    // rounds to 79 and opens; 79.6 rounds to 80 and does not.
    for (auto& c : cases)
    {
        // Reset per case, so each row checks a single release on its own.
        opened = 0;
        link.mouseUp (releaseAt (link, { c.x, c.y }));
        EXPECT_EQ (opened, c.opens ? 1 : 0) << "released at " << c.x << ", " << c.y;
    }
}

TEST (SiteLink, ReturnOrSpaceOpensTheSiteFromTheKeyboard)
{
    SiteLink link;
    int opened = 0;
    link.openSite = [&opened] { ++opened; };

    EXPECT_TRUE (link.getWantsKeyboardFocus());
    EXPECT_TRUE (link.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (link.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    // Tab is left unhandled so focus can move on, and it opens nothing.
    EXPECT_FALSE (link.keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    // Two opens: one from Return and one from Space.
    EXPECT_EQ (opened, 2);
}
