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
bool openWithDesktop (const juce::File& document)
{
#if JUCE_LINUX || JUCE_BSD
    // File::startAsProcess() would run a document that happens to be executable, and hands
    // the path to a shell inside double quotes, where "$(...)" still runs. The desktop's
    // opener, given the path as one plain argument, does neither; detached, it leaves no
    // zombie behind however it ends.
    return gravelo::findOnPath ("xdg-open") != juce::File()
        && gravelo::launchDetached (juce::StringArray { "xdg-open", document.getFullPathName() });
#else
    return document.startAsProcess();
#endif
}

bool openInBrowser (const juce::URL& page)
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE hands the address to xdg-open too; where there is none, nothing would open.
    if (gravelo::findOnPath ("xdg-open") == juce::File())
        return false;
#endif
    return page.launchInDefaultBrowser();
}
} // namespace

DesktopLauncher systemLauncher()
{
    return { openWithDesktop, openInBrowser };
}

juce::URL onlineManual()
{
    return juce::URL (juce::String (kSiteAddress) + "/manual");
}

namespace
{
const juce::File* installedManual (const juce::Array<juce::File>& locations)
{
    for (auto& f : locations)
        if (f.existsAsFile())
            return &f;
    return nullptr;
}
} // namespace

juce::String whereTheManualIs (const juce::Array<juce::File>& locations)
{
    const auto* file = installedManual (locations);
    return file != nullptr ? file->getFullPathName() : onlineManual().toString (false);
}

bool openManual (const juce::Array<juce::File>& locations, const DesktopLauncher& desktop)
{
    if (const auto* file = installedManual (locations))
        return desktop.openFile && desktop.openFile (*file);
    return desktop.openWebPage && desktop.openWebPage (onlineManual());
}
} // namespace gravelo::ui
