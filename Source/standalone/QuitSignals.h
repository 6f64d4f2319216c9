#pragma once

#include <functional>

namespace gravelo::standalone
{
// Turns SIGTERM, SIGINT and SIGHUP (a logout, systemctl, Ctrl+C, a closed terminal) into a
// call of onSignal on the message thread, where the application can quit cleanly and save.
// The handler only writes a byte into a pipe, which is async-signal-safe; the message loop
// watches the pipe's other end. One instance at a time; the previous handlers come back when
// it goes.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onSignal);
    ~QuitSignals();

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;

private:
    std::function<void()> onSignal;
    int pipeFds[2] = { -1, -1 };
};
} // namespace gravelo::standalone
