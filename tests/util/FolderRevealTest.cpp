#include "util/FolderReveal.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Children of this process that have ended but were never waited for, from /proc.
int zombieChildren()
{
    int zombies = 0;
    for (const auto& dir : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        if (! dir.getFileName().containsOnly ("0123456789"))
            continue;
        std::ifstream in (dir.getChildFile ("stat").getFullPathName().toStdString());
        std::string stat ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        // "pid (name) state ppid ...": the name may hold anything, so read after its last ')'.
        const auto close = stat.rfind (')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest (stat.substr (close + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        zombies += (state == 'Z' && parent == (int) getpid()) ? 1 : 0;
    }
    return zombies;
}

bool waitFor (const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && ! condition(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    return condition();
}
} // namespace

using FolderReveal = testsupport::ScratchFolderTest;

TEST_F (FolderReveal, StartedProgramsRunAndLeaveNoZombieHoweverTheyEnd)
{
    // The count sees a child that was not waited for (JUCE's own launcher leaves one).
    const int before = zombieChildren();
    const pid_t child = fork();
    if (child == 0)
        _exit (0);
    EXPECT_TRUE (waitFor ([before] { return zombieChildren() == before + 1; }));
    waitpid (child, nullptr, 0);
    EXPECT_EQ (zombieChildren(), before);

    const auto marker = scratch.getChildFile ("ran");

    // One that works, one that fails, one that is not there at all (as with no file manager).
    EXPECT_TRUE (gravelo::launchDetached ({ "sh", "-c", "echo ok > \"$0\"", marker.getFullPathName() }));
    EXPECT_TRUE (gravelo::launchDetached ({ "sh", "-c", "exit 3" }));
    EXPECT_TRUE (gravelo::launchDetached ({ "gravelo-no-such-file-manager", "/tmp" }));

    EXPECT_TRUE (waitFor ([&marker] { return marker.loadFileAsString().trim() == "ok"; })) << "the program ran";
    std::this_thread::sleep_for (std::chrono::milliseconds (200)); // the other two have ended too
    EXPECT_EQ (zombieChildren(), before);
}

TEST_F (FolderReveal, ReturnsAtOnceWhileTheProgramStillRuns)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (gravelo::launchDetached ({ "sleep", "2" }));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0);
    EXPECT_FALSE (gravelo::launchDetached ({}));
}
