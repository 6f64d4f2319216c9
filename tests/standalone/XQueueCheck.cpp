// Checks the standalone application's cure for X events that Xlib has read ahead. One close
// request, as a window manager sends it, is moved into Xlib's own queue before JUCE's message
// loop has seen it (as a repaint's round trip to the X server does while the pedal renders
// after a resize), and then nothing more arrives on the display. JUCE's loop sleeps in poll()
// on the connection, so without the drain the close waits for the next X event (the control);
// with the drain it must be answered within a few frames.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1 // JUCE's X11 layer, to read ahead as JUCE does
#include <juce_gui_basics/juce_gui_basics.h>

#include "standalone/WindowManagerAtoms.h"
#include "standalone/XQueueDrain.h"

#include <iostream>
#include <memory>

namespace
{
class CheckWindow : public juce::DocumentWindow
{
public:
    CheckWindow() : juce::DocumentWindow ("xqueue check", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setBounds (100, 100, 300, 200);
        setVisible (true);
    }

    void closeButtonPressed() override { closeRequested = true; }

    bool closeRequested = false;
};

void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Sends WM_DELETE_WINDOW from a connection of its own, then makes Xlib on JUCE's connection
// read it into its queue without handing it to JUCE. False when that could not be arranged.
bool closeReadAhead (CheckWindow& window)
{
    auto& x11 = *juce::X11Symbols::getInstance();
    auto* own = juce::XWindowSystem::getInstance()->getDisplay();
    const auto target = (::Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();

    auto* other = x11.xOpenDisplay (nullptr);
    if (other == nullptr)
        return false;
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = x11.xInternAtom (other, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long) x11.xInternAtom (other, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    x11.xSendEvent (other, target, False, NoEventMask, &e);
    x11.xSync (other, False);
    x11.xCloseDisplay (other);

    // A round trip on JUCE's connection, as JUCE's own repaint bookkeeping makes: Xlib reads
    // everything the server has sent meanwhile (the close among it) into its queue.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    x11.xSync (own, False);
    return x11.xEventsQueued (own, QueuedAlready) > 0;
}
} // namespace

int main()
{
    const gravelo::standalone::WindowManagerAtoms atoms; // before JUCE connects, as in the app
    const juce::ScopedJuceInitialiser_GUI gui;
    int status = 0;
    {
        CheckWindow window;
        pump (500); // mapped, painted, idle: nothing more will come from the server

        if (! closeReadAhead (window))
        {
            std::cout << "FAIL: could not place a close request in Xlib's queue" << std::endl;
            return 1;
        }
        pump (1000);
        if (window.closeRequested)
        {
            // This JUCE answers such events by itself: the check below proves nothing then.
            std::cout << "note: without the drain the read-ahead close was answered too" << std::endl;
            window.closeRequested = false;
        }
        else
        {
            std::cout << "ok: without the drain a read-ahead close waits (the fault is reproduced)" << std::endl;
        }

        const gravelo::standalone::XQueueDrain drain (window);
        pump (100);
        if (! closeReadAhead (window))
        {
            std::cout << "FAIL: could not place a close request in Xlib's queue" << std::endl;
            return 1;
        }
        // A second is some sixty frames, and the drain looks once a frame.
        pump (1000);
        if (window.closeRequested)
            std::cout << "ok: with the drain the read-ahead close was answered" << std::endl;
        else
        {
            std::cout << "FAIL: with the drain the read-ahead close was still waiting after a second" << std::endl;
            status = 1;
        }
    }
    return status;
}
