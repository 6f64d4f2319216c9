#pragma once

// Header-only, on juce_core and POSIX alone: the plug-in host harness includes it too, and it
// compiles JUCE with its own configuration.
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testsupport
{
// Points HOME and XDG_CONFIG_HOME at a fresh folder under the temporary folder for as long as it
// lives, so a test program never reads or writes the real home's presets and settings; the folder
// goes with it. The folder's name starts with PREFIX, which the tests check before they touch it.
class ScratchHome
{
public:
    explicit ScratchHome (const juce::String& prefix)
    {
        // mkdtemp: a name no other test program running at the same time can also pick.
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
        if (mkdtemp (pattern.data()) == nullptr)
        {
            std::perror ("cannot make a scratch home");
            std::exit (1); // never run on with the real home
        }
        folder = juce::File (juce::String (pattern));
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome() { folder.deleteRecursively(); }

    ScratchHome (const ScratchHome&) = delete;
    ScratchHome& operator= (const ScratchHome&) = delete;

private:
    juce::File folder;
};
} // namespace testsupport
