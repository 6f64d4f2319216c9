#include "ViewTestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace viewtest
{
void deliverXEvents (juce::Component& window)
{
    auto* peer = window.getPeer();
    Display* display = peer != nullptr ? XOpenDisplay (nullptr) : nullptr;
    if (display == nullptr)
        return;

    // A round trip on JUCE's own connection sends what it still holds (a focus request is only
    // queued), and takes in the events the server sent before its answer.
    peer->isFocused();

    // A property written by another client: the server tells the window's own connection (JUCE
    // listens for property changes), after everything it sent before; JUCE ignores the property.
    const long value = 1;
    XChangeProperty (display, (Window) peer->getNativeHandle(), XInternAtom (display, "GRAVELO_TEST_NUDGE", False),
                     XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&value), 1);
    XSync (display, False);
    XCloseDisplay (display);
    pump (20);
}
} // namespace viewtest
