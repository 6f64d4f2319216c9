/*
 * Turns the three quit signals into a message-thread call through a non-blocking pipe. The
 * constructor publishes the write end for the handler, registers the read end with the event loop,
 * and only then installs the handler, keeping each previous disposition. If the pipe cannot be
 * made, no handler is installed and the destructor does nothing.
 */
#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace gravelo::standalone
{
namespace
{
constexpr std::array<int, 3> kQuitSignals { SIGTERM, SIGINT, SIGHUP };

// Lock-free, so the handler may read it.
std::atomic<int> writeEnd { -1 };
static_assert (std::atomic<int>::is_always_lock_free);

// Indexed like kQuitSignals. Being file-wide, it lets only one instance exist at a time.
struct sigaction previous[kQuitSignals.size()];

extern "C" void onQuitSignal (int)
{
    // write may change errno; restoring it keeps the interrupted code's errno intact.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (writeEnd.load(), &byte, 1); // a full pipe already says it
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> callback) : onSignal (std::move (callback))
{
    if (::pipe2 (pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    writeEnd = pipeFds[1];
    juce::LinuxEventLoop::registerFdCallback (pipeFds[0], [this] (int fd) {
        char drained[64];
        // Reads until the pipe is empty, so several signals before the loop runs lead to one call.
        while (::read (fd, drained, sizeof (drained)) > 0)
        {}
        if (onSignal)
            onSignal();
    });

    struct sigaction action
    {};
    action.sa_handler = onQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART; // other threads' system calls carry on undisturbed
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction (kQuitSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (pipeFds[0] < 0)
        return;

    // The old handlers come back before the write end is cleared and closed.
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction (kQuitSignals[i], &previous[i], nullptr);
    juce::LinuxEventLoop::unregisterFdCallback (pipeFds[0]);
    writeEnd = -1;
    ::close (pipeFds[0]);
    ::close (pipeFds[1]);
}
} // namespace gravelo::standalone
