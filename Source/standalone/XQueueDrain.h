#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gravelo::standalone
{
// Xlib moves X events from the connection into a queue of its own whenever it reads from the
// server, and JUCE's repaint bookkeeping does so on every frame (it looks for the completion
// of its shared-memory blits). JUCE's message loop sleeps in poll() on the connection alone,
// so an event already moved into that queue, such as the window manager's close that arrived
// while the pedal was rendering its artwork after a resize, waits until the server sends
// something more: often the next pointer move. Once a frame this hands such events to JUCE's
// own X event handler, so they are answered as soon as the message thread is free.
class XQueueDrain
{
public:
    explicit XQueueDrain (juce::Component& window);

private:
    juce::VBlankAttachment attachment;
};
} // namespace gravelo::standalone
