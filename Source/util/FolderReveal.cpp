#include "util/FolderReveal.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace gravelo
{
bool launchDetached (const juce::StringArray& command)
{
#if JUCE_LINUX || JUCE_BSD
    if (command.isEmpty())
        return false;

    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<std::string> args;
    for (auto& arg : command)
        args.push_back (arg.toStdString());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back (arg.data());
    argv.push_back (nullptr);

    // Double fork: the middle child exits at once and is reaped here (a wait of microseconds);
    // the grandchild is handed to the system, which reaps it whenever it ends.
    const pid_t middle = fork();
    if (middle < 0)
        return false;

    if (middle == 0)
    {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            execvp (argv[0], argv.data());
            _exit (127);
        }
        _exit (grandchild < 0 ? 1 : 0);
    }

    int status = 0;
    while (waitpid (middle, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
#else
    juce::ignoreUnused (command);
    return false;
#endif
}

juce::File findOnPath (const juce::String& program)
{
#if JUCE_LINUX || JUCE_BSD
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        if (! juce::File::isAbsolutePath (dir))
            continue;
        const auto candidate = juce::File (dir).getChildFile (program);
        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }
#else
    juce::ignoreUnused (program);
#endif
    return {};
}

void revealInFileManager (const juce::File& folder)
{
#if JUCE_LINUX || JUCE_BSD
    launchDetached (juce::StringArray ("xdg-open", folder.getFullPathName()));
#else
    // The macOS and Windows launchers hand the folder to the system and keep no child.
    folder.startAsProcess();
#endif
}
} // namespace gravelo
