#include "gui/SiteLink.h"

#include "gui/SiteAddress.h"

SiteLink::SiteLink()
    : openSite ([] { juce::URL (kSiteAddress).launchInDefaultBrowser(); })
{
}

SiteLink::~SiteLink() = default;

void SiteLink::mouseUp (const juce::MouseEvent& e)
{
    // Only a release over the link counts: a press dragged off it opens nothing.
    const auto at = e.getEventRelativeTo (this).getPosition();

    if (getLocalBounds().contains (at) && openSite)
        openSite();
}
