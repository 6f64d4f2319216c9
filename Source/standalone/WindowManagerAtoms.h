#pragma once

namespace gravelo::standalone
{
// JUCE looks up the window manager's protocol atoms (WM_PROTOCOLS, WM_DELETE_WINDOW, ...)
// without creating them, once, when it connects to the X server. On a display where no window
// manager has run yet they do not exist, so the window never announces that it understands a
// close request, and a window manager started later "closes" it by killing its connection: the
// process dies with status 1 and saves nothing. This creates them first. Construct it before
// anything opens a window; it keeps its own connection open for its lifetime so the server
// cannot reset and forget them before JUCE's connection exists.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    // Whether an X server answered: without one there is no window to open.
    bool foundDisplay() const noexcept { return connection != nullptr; }

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    void* connection = nullptr; // ::Display*, kept out of this header
};
} // namespace gravelo::standalone
