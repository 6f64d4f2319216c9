// Helper for the standalone checks: reads and writes the state block in the standalone
// wrapper's settings file (as the wrapper itself does), asks a window to close the way a
// window manager's close button does, and tells where the pedal's controls sit so that a
// script can aim real mouse events at them.
#include "gui/FakeStandalone.h"
#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"
#include "standalone/StandaloneHost.h"
#include "gui/view/VextromBassView.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "standalone_probe: " << message << std::endl;
    return 1;
}

juce::PropertiesFile::Options settingsAt (const juce::File& file)
{
    juce::PropertiesFile::Options o;
    o.applicationName = file.getFileNameWithoutExtension();
    o.filenameSuffix = file.getFileExtension();
    o.folderName = file.getParentDirectory().getFullPathName();
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    return o;
}

Window findWindow (Display* display, Window w, const char* title)
{
    // JUCE writes the title as UTF-8, which XFetchName does not return; compare the raw bytes.
    XTextProperty name {};
    if (XGetWMName (display, w, &name) && name.value != nullptr)
    {
        const bool match = std::strlen (title) == name.nitems
            && std::memcmp (name.value, title, name.nitems) == 0;
        XFree (name.value);
        if (match)
            return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree (display, w, &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = findWindow (display, children[i], title);
        if (children != nullptr)
            XFree (children);
    }
    return found;
}

// JUCE only looks the window-manager atoms up, without creating them, so on a bare X server
// with no window manager they must exist before the app starts or it never hears "close".
int internWindowManagerAtoms()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return fail ("no X display");
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        XInternAtom (display, name, False);
    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}

// Sends the window titled title a client message of type messageType, as a window manager or
// an application would: to the window itself, or to the root window (where EWMH requests go).
// fill writes the message's data, given the display to look atoms up on.
template <typename Fill>
int sendClientMessage (const char* title, const char* messageType, bool toRoot, Fill&& fill)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return fail ("no X display");
    const Window w = findWindow (display, DefaultRootWindow (display), title);
    if (w == 0)
    {
        XCloseDisplay (display);
        return fail (juce::String ("no window titled ") + title);
    }
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom (display, messageType, False);
    e.xclient.format = 32;
    fill (display, e.xclient.data.l);
    if (toRoot)
        XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    else
        XSendEvent (display, w, False, NoEventMask, &e);
    XFlush (display);
    XCloseDisplay (display);
    return 0;
}

int closeWindow (const char* title)
{
    return sendClientMessage (title, "WM_PROTOCOLS", false, [] (Display* display, long* data) {
        data[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
        data[1] = CurrentTime;
    });
}

// Asks the window manager to maximise a window, or to show it full screen, as its title bar's
// button or a key binding would (EWMH _NET_WM_STATE).
int setWindowState (const char* title, bool fullScreen)
{
    return sendClientMessage (title, "_NET_WM_STATE", true, [fullScreen] (Display* display, long* data) {
        data[0] = 1; // add
        data[1] = (long) XInternAtom (display, fullScreen ? "_NET_WM_STATE_FULLSCREEN" : "_NET_WM_STATE_MAXIMIZED_VERT", False);
        data[2] = fullScreen ? 0L : (long) XInternAtom (display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        data[3] = 1; // from an application
    });
}

// Brightness (0 to 1, the mean of red, green and blue) of the screen's pixels in a rectangle,
// read from the root window: what the player sees, whoever painted it.
std::optional<double> meanBrightness (int x, int y, int w, int h)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return std::nullopt;
    XImage* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
    std::optional<double> mean;
    if (image != nullptr)
    {
        double sum = 0.0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
            {
                const unsigned long p = XGetPixel (image, i, j);
                sum += (double) ((p >> 16) & 0xff) + (double) ((p >> 8) & 0xff) + (double) (p & 0xff);
            }
        mean = sum / (3.0 * 255.0 * (double) w * (double) h);
        XDestroyImage (image);
    }
    XCloseDisplay (display);
    return mean;
}

int printBrightness (const char* const* args)
{
    const auto mean = meanBrightness (atoi (args[0]), atoi (args[1]), atoi (args[2]), atoi (args[3]));
    if (! mean.has_value())
        return fail ("cannot read the screen");
    std::cout << juce::String (*mean, 4) << std::endl;
    return 0;
}

// The first and last x in a screen row whose pixel is darker than a threshold (0 to 1), or
// "none": where something dark (the pedal's enclosure in the light theme) begins and ends.
int printDarkSpan (int y, double threshold)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return fail ("no X display");
    const int w = DisplayWidth (display, DefaultScreen (display));
    XImage* image = XGetImage (display, DefaultRootWindow (display), 0, y, (unsigned) w, 1, AllPlanes, ZPixmap);
    int first = -1, last = -1;
    for (int x = 0; image != nullptr && x < w; ++x)
    {
        const unsigned long p = XGetPixel (image, x, 0);
        const double b = ((double) ((p >> 16) & 0xff) + (double) ((p >> 8) & 0xff) + (double) (p & 0xff)) / (3.0 * 255.0);
        if (b < threshold)
        {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    if (image != nullptr)
        XDestroyImage (image);
    XCloseDisplay (display);
    if (first < 0)
        std::cout << "none" << std::endl;
    else
        std::cout << first << ' ' << last << std::endl;
    return 0;
}

// One line per control, "name x y", at the pedal's design size (the editor scales the whole
// view, so a script multiplies by the window's scale): the point a player would press. Knobs
// give the middle of the dial and of their value box.
int printLayout()
{
    juce::ScopedJuceInitialiser_GUI gui;
    gravelo::test::pretendStandalone (true);
    int status = 0;
    {
        VextromBassProcessor processor;
        VextromBassView view (processor);
        view.setSize (VextromBassView::kDesignWidth, VextromBassView::kDesignHeight);

        const auto print = [] (const juce::String& name, juce::Point<int> at) { std::cout << name << ' ' << at.x << ' ' << at.y << '\n'; };
        const auto centre = [&] (const juce::String& name, const juce::Component& c) { print (name, c.getBounds().getCentre()); };

        using Knob = VextromBassView::Knob;
        namespace id = gravelo::params::id;
        const std::pair<const char*, Knob*> knobs[] = {
            { id::input, &view.inputKnob },
            { id::comp, &view.compKnob },
            { id::output, &view.outputKnob },
            { id::ampDrive, &view.driveKnob },
            { id::grind, &view.grindKnob },
            { id::ampBass, &view.bassKnob },
            { id::ampTreble, &view.trebleKnob },
            { id::ampPresence, &view.presenceKnob },
            { id::scoop, &view.scoopKnob },
        };
        for (const auto& [paramId, knob] : knobs)
        {
            const auto b = knob->slider.getBounds();
            const int boxHeight = knob->slider.getTextBoxHeight();
            print (juce::String ("knob:") + paramId, { b.getCentreX(), b.getY() + (b.getHeight() - boxHeight) / 2 });
            print (juce::String ("box:") + paramId, { b.getCentreX(), b.getBottom() - boxHeight / 2 });
        }
        centre ("prev", view.prevButton);
        centre ("next", view.nextButton);
        centre ("presets", view.presetBox);
        centre ("bypass", view.bypassButton);
        centre ("settings", view.settingsButton);
        centre ("tuner", view.tunerButton);
        centre ("cab", view.cabButton);
        centre ("grindOn", view.grindButton);
        centre ("mute", view.muteToggle);
        if (! view.settingsButton.isVisible())
            status = fail ("the settings button is hidden outside a plug-in host");

        // The card as the pedal opens it in the standalone application (its MIDI rows included).
        view.showSettingsPanel();
        auto& settings = *view.settingsPanel;
        centre ("dark", settings.darkButton);
        centre ("light", settings.lightButton);
        centre ("audioSettings", settings.audioButton);
        centre ("settingsClose", settings.closeButton);

        juce::AudioDeviceManager devices;
        AudioPanel audio (devices, 2, 2, nullptr);
        audio.setBounds (view.getLocalBounds());
        centre ("audioClose", audio.closeButton);
    }
    gravelo::test::pretendStandalone (std::nullopt);
    return status;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::String command = argc > 1 ? argv[1] : "";
    if (command == "close-window" && argc == 3)
        return closeWindow (argv[2]);
    if ((command == "maximise" || command == "full-screen") && argc == 3)
        return setWindowState (argv[2], command == "full-screen");
    if (command == "brightness" && argc == 6)
        return printBrightness (argv + 2);
    if (command == "dark-span" && argc == 4)
        return printDarkSpan (atoi (argv[2]), atof (argv[3]));
    if (command == "intern-wm-atoms" && argc == 2)
        return internWindowManagerAtoms();
    if (command == "layout" && argc == 2)
        return printLayout();

    if ((command == "put-state" || command == "get-state") && argc == 4)
    {
        const auto settingsFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        const auto stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);
        juce::PropertiesFile settings (settingsFile, settingsAt (settingsFile));
        juce::MemoryBlock block;

        if (command == "put-state")
        {
            if (! stateFile.loadFileAsData (block))
                return fail ("cannot read " + stateFile.getFullPathName());
            settings.setValue ("filterState", block.toBase64Encoding());
            return settings.saveIfNeeded() ? 0 : fail ("cannot write " + settingsFile.getFullPathName());
        }

        if (! block.fromBase64Encoding (settings.getValue ("filterState")) || block.isEmpty())
            return fail ("no state in " + settingsFile.getFullPathName());
        return stateFile.replaceWithData (block.getData(), block.getSize()) ? 0 : fail ("cannot write " + stateFile.getFullPathName());
    }

    std::cerr << "usage: standalone_probe put-state|get-state SETTINGS STATE | close-window TITLE | maximise TITLE | full-screen TITLE"
              << " | brightness X Y W H | dark-span Y THRESHOLD | intern-wm-atoms | layout" << std::endl;
    return 2;
}
