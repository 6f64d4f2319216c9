/*
 * Opens a JACK client with one MIDI input port, calling libjack only through pointers found with
 * dlopen and dlsym. Jack::get resolves them once, on first use, and keeps either all nine or none,
 * so loaded() can test a single pointer for all of them. open() registers the port and callbacks
 * before activating the client. JACK's process thread then copies each event of a period into the
 * inbox. Its shutdown callback only sets serverGone, which the next open() sees and answers by
 * closing and reconnecting.
 */
#include "standalone/JackMidiInput.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <dlfcn.h>

namespace gravelo::standalone
{
namespace
{
// The few libjack functions used, looked up once.
struct Jack
{
    decltype (&jack_client_open) clientOpen = nullptr;
    decltype (&jack_client_close) clientClose = nullptr;
    decltype (&jack_port_register) portRegister = nullptr;
    decltype (&jack_set_process_callback) setProcessCallback = nullptr;
    decltype (&jack_on_shutdown) onShutdown = nullptr;
    decltype (&jack_activate) activate = nullptr;
    decltype (&jack_port_get_buffer) portGetBuffer = nullptr;
    decltype (&jack_midi_get_event_count) midiEventCount = nullptr;
    decltype (&jack_midi_event_get) midiEventGet = nullptr;

    bool loaded() const { return midiEventGet != nullptr; }

    static const Jack& get()
    {
        // A function-local static, so the lookup runs once even when several threads ask for it at
        // the same time.
        static const Jack jack = [] {
            Jack j;
            void* lib = dlopen ("libjack.so.0", RTLD_LAZY | RTLD_LOCAL);
            if (lib == nullptr)
                return j;
            const auto find = [lib] (auto& fn, const char* name) { fn = reinterpret_cast<std::remove_reference_t<decltype (fn)>> (dlsym (lib, name)); };
            find (j.clientOpen, "jack_client_open");
            find (j.clientClose, "jack_client_close");
            find (j.portRegister, "jack_port_register");
            find (j.setProcessCallback, "jack_set_process_callback");
            find (j.onShutdown, "jack_on_shutdown");
            find (j.activate, "jack_activate");
            find (j.portGetBuffer, "jack_port_get_buffer");
            find (j.midiEventCount, "jack_midi_get_event_count");
            find (j.midiEventGet, "jack_midi_event_get");
            if (! (j.clientOpen && j.clientClose && j.portRegister && j.setProcessCallback && j.onShutdown && j.activate
                   && j.portGetBuffer && j.midiEventCount && j.midiEventGet))
                j = Jack {};
            return j;
        }();
        return jack;
    }
};
} // namespace

JackMidiInput::JackMidiInput (MidiInbox& i) : inbox (i) {}

JackMidiInput::~JackMidiInput()
{
    close();
}

bool JackMidiInput::open()
{
    if (serverGone.load())
        close();
    if (client != nullptr)
        return true;

    const auto& jack = Jack::get();
    if (! jack.loaded())
        return false;

    jack_status_t status {};
    // JackNoStartServer makes this fail when no server is running, instead of starting one.
    auto* c = jack.clientOpen (kClientName, JackNoStartServer, &status);
    if (c == nullptr)
        return false;

    auto* p = jack.portRegister (c, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput | JackPortIsTerminal, 0);
    if (p == nullptr || jack.setProcessCallback (c, &JackMidiInput::process, this) != 0)
    {
        jack.clientClose (c);
        return false;
    }
    // Callbacks have to be set before jack_activate; both receive this object as their argument,
    // so the object must outlive the client.
    jack.onShutdown (c, &JackMidiInput::shutdown, this);

    // Stored before activation because process() reads port as soon as the client is active.
    client = c;
    port = p;
    serverGone = false;
    if (jack.activate (c) != 0)
    {
        close();
        return false;
    }
    return true;
}

void JackMidiInput::close()
{
    if (client == nullptr)
        return;
    // After the server went away the client is only freed, never talked to: closing it is
    // what libjack asks for either way.
    Jack::get().clientClose (static_cast<jack_client_t*> (client));
    client = nullptr;
    port = nullptr;
    serverGone = false;
}

int JackMidiInput::process (unsigned int frames, void* self)
{
    auto& input = *static_cast<JackMidiInput*> (self);
    const auto& jack = Jack::get();
    auto* buffer = jack.portGetBuffer (static_cast<jack_port_t*> (input.port), frames);
    // Returning 0 tells JACK the period went well, even when the buffer is missing.
    if (buffer == nullptr)
        return 0;

    const auto count = jack.midiEventCount (buffer);
    for (uint32_t i = 0; i < count; ++i)
    {
        jack_midi_event_t event {};
        // An event that cannot be fetched is skipped; the rest of the period still goes to the
        // inbox.
        if (jack.midiEventGet (&event, buffer, i) == 0)
            input.inbox.push (event.buffer, (int) event.size);
    }
    return 0;
}

void JackMidiInput::shutdown (void* self)
{
    static_cast<JackMidiInput*> (self)->serverGone = true;
}
} // namespace gravelo::standalone
