#include "gui/panels/UserManual.h"

#include "support/ScratchFolder.h"

using namespace gravelo::ui;

namespace
{
// A scratch file system: an install prefix and a home folder.
class UserManual : public testsupport::ScratchFolderTest
{
protected:
    juce::File prefix = scratch.getChildFile ("usr");
    juce::File home = scratch.getChildFile ("home/player");

    juce::Array<juce::File> opened;
    juce::StringArray pages;
    // Both callbacks report success, so openManual never sees a failed open.
    DesktopLauncher desktop { [this] (const juce::File& f) { opened.add (f); return true; },
                              [this] (const juce::URL& u) { pages.add (u.toString (true)); return true; } };

    void SetUp() override
    {
        // The base SetUp runs first because it prepares the scratch folder that home lives in.
        ScratchFolderTest::SetUp();
        ASSERT_TRUE (home.createDirectory());
    }

    // EXPECT is used rather than ASSERT because gtest's fatal assertions cannot be used in a
    // function that returns a value.
    static juce::File install (const juce::File& under)
    {
        auto manual = under.getChildFile ("share/doc/gravelo/manual.html");
        EXPECT_TRUE (manual.getParentDirectory().createDirectory());
        EXPECT_TRUE (manual.replaceWithText ("<html></html>"));
        return manual;
    }
};
} // namespace

TEST_F (UserManual, FoundFromEveryInstalledProgram)
{
    const auto systemManual = install (prefix);
    const auto userManual = install (home.getChildFile (".local"));

    const struct
    {
        juce::File binary;
        juce::File manual;
    } cases[] = {
        { prefix.getChildFile ("bin/gravelo"), systemManual },
        { prefix.getChildFile ("lib/lv2/Gravelo.lv2/Gravelo.so"), systemManual },
        { prefix.getChildFile ("lib/vst3/Gravelo.vst3/Contents/x86_64-linux/Gravelo.so"), systemManual },
        { home.getChildFile (".lv2/Gravelo.lv2/Gravelo.so"), userManual },
        { home.getChildFile (".vst3/Gravelo.vst3/Contents/x86_64-linux/Gravelo.so"), userManual },
        { scratch.getChildFile ("elsewhere/gravelo"), userManual },
    };

    for (auto& c : cases)
    {
        // Cleared for each case so the size check counts only this call.
        opened.clear();
        openManual (manualLocations (c.binary, home), desktop);
        ASSERT_EQ (opened.size(), 1) << c.binary.getFullPathName();
        EXPECT_EQ (opened[0], c.manual) << c.binary.getFullPathName();
    }
    // An existing file means the web fallback was never used.
    EXPECT_TRUE (pages.isEmpty());
}

TEST_F (UserManual, MissingOrAFolderInItsPlaceOpensTheWebManual)
{
    const auto binary = prefix.getChildFile ("bin/gravelo");
    // Nothing is installed yet, so this first call already falls back to the web page.
    openManual (manualLocations (binary, home), desktop);

    // Folders named like the manual must not count as the manual.
    ASSERT_TRUE (prefix.getChildFile ("share/doc/gravelo/manual.html").createDirectory());
    ASSERT_TRUE (home.getChildFile (".local/share/doc/gravelo/manual.html").createDirectory());
    openManual (manualLocations (binary, home), desktop);

    EXPECT_TRUE (opened.isEmpty());
    // One web page for each of the two calls.
    EXPECT_EQ (pages, juce::StringArray ({ "https://drovane.com/manual", "https://drovane.com/manual" }));
}

TEST_F (UserManual, TheNearestInstallWins)
{
    // A manual in a folder beside the program comes before one further up and the user's own.
    install (scratch);
    install (home.getChildFile (".local"));
    // Scratch is an ancestor further from the binary than the prefix, so only the prefix copy is
    // nearest.
    const auto nearest = install (prefix);

    openManual (manualLocations (prefix.getChildFile ("bin/gravelo"), home), desktop);
    ASSERT_EQ (opened.size(), 1);
    EXPECT_EQ (opened[0], nearest);
}

#if JUCE_LINUX
TEST_F (UserManual, TheDesktopOpensTheFileAndNeitherRunsItNorLetsAShellReadItsPath)
{
    // A stand-in for the desktop's opener that records what it was asked to open.
    const auto bin = scratch.getChildFile ("bin");
    const auto record = scratch.getChildFile ("opened.txt");
    const auto script = [] (const juce::File& f, const juce::String& body) {
        return f.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n") && f.setExecutePermission (true);
    };
    ASSERT_TRUE (bin.createDirectory());
    ASSERT_TRUE (script (bin.getChildFile ("xdg-open"), "printf '%s' \"$1\" > '" + record.getFullPathName() + ".part' && mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'"));

    const auto marker = scratch.getChildFile ("ran");
    // The second folder name holds a command substitution, which would create the marker if a
    // shell expanded the path.
    const juce::String folders[] = {
        "plain",                                             // the manual itself is executable
        "odd \"$(>" + marker.getFullPathName() + ")\" name", // a shell would create the marker
    };

    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    setenv ("PATH", (bin.getFullPathName() + ":" + path).toRawUTF8(), 1);

    for (auto& folder : folders)
    {
        record.deleteFile();
        marker.deleteFile();
        const auto manual = scratch.getChildFile (folder).getChildFile ("manual.html");
        ASSERT_TRUE (manual.getParentDirectory().createDirectory());
        // The manual is itself an executable script that creates the marker, so running it instead
        // of opening it would show.
        ASSERT_TRUE (script (manual, "touch '" + marker.getFullPathName() + "'"));

        systemLauncher().openFile (manual);

        // The opener runs apart from the test, so the loop waits up to 200 × 10 ms = 2 s for its
        // record.
        for (int i = 0; i < 200 && ! record.exists(); ++i)
            juce::Thread::sleep (10);
        EXPECT_EQ (record.loadFileAsString(), manual.getFullPathName());
        EXPECT_FALSE (marker.exists()) << folder;
    }

    setenv ("PATH", path.toRawUTF8(), 1);
}
#endif
