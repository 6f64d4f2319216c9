#include "gui/panels/UserManual.h"
#include "util/FolderReveal.h"

#include "gui/widgets/SiteAddress.h"

namespace gravelo::ui
{
juce::Array<juce::File> manualLocations (const juce::File& runningBinary, const juce::File& home)
{
    juce::Array<juce::File> locations;

#if JUCE_MAC
    locations.add (juce::File ("/Library/Application Support/Drovane/Gravelo/Gravelo Manual.pdf"));
#endif

    const auto below = [] (const juce::File& prefix) { return prefix.getChildFile ("share/doc/gravelo/manual.html"); };

    // getParentDirectory() of the root is the root itself, which ends the walk.
    if (runningBinary != juce::File())
    {
        for (auto folder = runningBinary.getParentDirectory();; folder = folder.getParentDirectory())
        {
            locations.add (below (folder));

            if (folder.getParentDirectory() == folder)
                break;
        }
    }

    locations.add (below (home.getChildFile (".local")));
    return locations;
}

juce::Array<juce::File> installedManualLocations()
{
    return manualLocations (juce::File::getSpecialLocation (juce::File::currentExecutableFile),
                            juce::File::getSpecialLocation (juce::File::userHomeDirectory));
}

namespace
{
void openWithDesktop (const juce::File& document)
{
#if JUCE_LINUX || JUCE_BSD
    // File::startAsProcess() would run a document that happens to be executable, and hands
    // the path to a shell inside double quotes, where "$(...)" still runs. The desktop's
    // opener, given the path as one plain argument, does neither; detached, it leaves no
    // zombie behind however it ends.
    gravelo::launchDetached (juce::StringArray { "xdg-open", document.getFullPathName() });
#else
    document.startAsProcess();
#endif
}
} // namespace

DesktopLauncher systemLauncher()
{
    return { openWithDesktop, [] (const juce::URL& url) { url.launchInDefaultBrowser(); } };
}

juce::URL onlineManual()
{
    return juce::URL (juce::String (kSiteAddress) + "/manual");
}

void openManual (const juce::Array<juce::File>& locations, const DesktopLauncher& desktop)
{
    for (auto& f : locations)
    {
        if (f.existsAsFile())
        {
            if (desktop.openFile)
                desktop.openFile (f);
            return;
        }
    }

    if (desktop.openWebPage)
        desktop.openWebPage (onlineManual());
}
} // namespace gravelo::ui
