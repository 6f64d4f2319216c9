#include "support/PrivateDisplay.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport
{
PrivateDisplay::PrivateDisplay()
{
    if (std::getenv ("DISPLAY") != nullptr)
        return;

    int fds[2];
    if (pipe (fds) != 0)
        return;

    const int pid = fork();
    if (pid == 0)
    {
        // The server goes with the test, even one that crashed, and holds none of its files
        // (a lock the test run was started under stays the run's).
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        for (int inherited = 3; inherited < 1024; ++inherited)
            if (inherited != fds[1])
                close (inherited);
        const auto fd = std::to_string (fds[1]);
        const int devNull = open ("/dev/null", O_WRONLY);
        dup2 (devNull, 1);
        dup2 (devNull, 2);
        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1300x24", "-nolisten", "tcp", "-noreset",
                (char*) nullptr);
        _exit (127);
    }

    close (fds[1]);
    if (pid < 0)
    {
        close (fds[0]);
        return;
    }

    // Xvfb writes its display number once it accepts connections; nothing means it failed.
    std::string number;
    char c;
    while (read (fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close (fds[0]);

    if (number.empty())
    {
        waitpid (pid, nullptr, 0);
        return;
    }

    serverPid = pid;
    setenv ("DISPLAY", (":" + number).c_str(), 1);

    // With no window manager these atoms would not exist, and JUCE, which only looks them up,
    // would set window properties with atom 0. -noreset keeps them after we disconnect.
    if (Display* display = XOpenDisplay (nullptr))
    {
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                                  "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE" })
            XInternAtom (display, name, False);
        XSync (display, False);
        XCloseDisplay (display);
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (serverPid > 0)
    {
        kill (serverPid, SIGTERM);
        waitpid (serverPid, nullptr, 0);
    }
}
} // namespace testsupport
