#include "gui/widgets/SiteLink.h"

#include "gui/widgets/SiteAddress.h"

SiteLink::SiteLink()
    : openSite ([] { juce::URL (kSiteAddress).launchInDefaultBrowser(); })
{
    setWantsKeyboardFocus (true);
}

SiteLink::~SiteLink() = default;

void SiteLink::mouseUp (const juce::MouseEvent& e)
{
    // Only a release over the link counts: a press dragged off it opens nothing.
    const auto at = e.getEventRelativeTo (this).getPosition();

    if (getLocalBounds().contains (at) && openSite)
        openSite();
}

bool SiteLink::keyPressed (const juce::KeyPress& key)
{
    const bool press = key == juce::KeyPress::returnKey || key == juce::KeyPress::spaceKey;
    if (press && openSite)
        openSite();
    return press;
}
