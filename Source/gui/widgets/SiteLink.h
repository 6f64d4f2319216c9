#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An invisible clickable area over the maker's logo (the view draws the logo beneath).
class SiteLink : public juce::Component, public juce::SettableTooltipClient
{
public:
    SiteLink();
    ~SiteLink() override;

    void mouseUp (const juce::MouseEvent&) override;
    // With keyboard focus, Return or Space opens the site as a click does.
    bool keyPressed (const juce::KeyPress&) override;

    // Opens the maker's web site in the default browser; replaceable so tests launch nothing.
    std::function<void()> openSite;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiteLink)
};
