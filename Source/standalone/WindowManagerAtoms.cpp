// Reaches JUCE's X11 layer: its headers come with juce_gui_basics only when asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "standalone/WindowManagerAtoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gravelo::standalone
{
WindowManagerAtoms::WindowManagerAtoms()
{
    // JUCE binds libX11 at run time; binding it again later is harmless.
    auto& x11 = *juce::X11Symbols::getInstance();
    if (! x11.loadAllSymbols())
        return;

    auto* display = x11.xOpenDisplay (nullptr);
    if (display == nullptr)
        return; // no X server: JUCE will find none either

    // The ones JUCE only looks up; a window manager that starts later finds them in place.
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        x11.xInternAtom (display, name, False);

    connection = display;
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (connection != nullptr)
        juce::X11Symbols::getInstance()->xCloseDisplay (static_cast<::Display*> (connection));
}
} // namespace gravelo::standalone
