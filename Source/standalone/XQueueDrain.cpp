// Reaches JUCE's X11 layer: its headers come with juce_gui_basics only when asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "standalone/XQueueDrain.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace gravelo::standalone
{
namespace
{
void dispatchQueuedXEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    auto& x11 = *juce::X11Symbols::getInstance();
    int queued = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = x11.xEventsQueued (display, QueuedAlready); // looks at Xlib's queue only, no I/O
    }

    // JUCE's handler for the connection reads until Xlib has nothing left.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11.xConnectionNumber (display));
}
} // namespace

XQueueDrain::XQueueDrain (juce::Component& window) : attachment (&window, dispatchQueuedXEvents)
{
}
} // namespace gravelo::standalone
