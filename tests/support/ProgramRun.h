#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <sys/wait.h>

namespace testsupport
{
// One word for /bin/sh, whatever characters it holds.
inline juce::String shellQuote (const juce::String& s) { return "'" + s.replace ("'", "'\\''") + "'"; }

// The shell command that runs PROGRAM with ARGS, each passed exactly as given.
inline juce::String commandLine (const juce::String& program, const juce::StringArray& args)
{
    auto command = shellQuote (program);
    for (const auto& a : args)
        command << " " << shellQuote (a);
    return command;
}

// Runs a shell command: the program's exit code, or -1 when it did not exit by itself.
inline int runShell (const juce::String& command)
{
    const int status = std::system (command.toRawUTF8());
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace testsupport
