// A JACK client that plays a bass line into another client's input, for measuring the
// standalone pedal while it has something to chew on. It also counts the server's xruns.
// usage: bass_source DESTINATION_PORT SECONDS      (prints "xruns N" when done, or when stopped
//                                                  early by SIGTERM or SIGINT)
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Open strings of a five-string bass, one pluck per second.
constexpr double kNotesHz[] = { 41.20, 55.00, 73.42, 98.00, 30.87 };

jack_port_t* out = nullptr;
double rate = 48000.0;
long long frame = 0;
std::atomic<int> xruns { 0 };
volatile std::sig_atomic_t stopRequested = 0;

void requestStop (int) { stopRequested = 1; }

int process (jack_nframes_t n, void*)
{
    auto* buffer = static_cast<float*> (jack_port_get_buffer (out, n));
    for (jack_nframes_t i = 0; i < n; ++i, ++frame)
    {
        const long long samplesPerNote = (long long) rate;
        const double hz = kNotesHz[(frame / samplesPerNote) % 5];
        const double t = (double) (frame % samplesPerNote) / rate;
        double v = 0.0;
        for (int k = 1; k <= 8; ++k)
            v += std::exp (-t * (1.5 + 0.8 * k)) / k * std::sin (2.0 * kPi * hz * k * t);
        buffer[i] = (float) (0.12 * v); // peaks around -10 dBFS, a DI at a sensible gain
    }
    return 0;
}

int onXrun (void*)
{
    xruns.fetch_add (1);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: bass_source DESTINATION_PORT SECONDS\n");
        return 2;
    }

    jack_client_t* client = jack_client_open ("bass_source", JackNoStartServer, nullptr);
    if (client == nullptr)
    {
        std::fprintf (stderr, "bass_source: no JACK server\n");
        return 1;
    }

    rate = jack_get_sample_rate (client);
    out = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback (client, process, nullptr);
    jack_set_xrun_callback (client, onXrun, nullptr);
    if (out == nullptr || jack_activate (client) != 0)
    {
        std::fprintf (stderr, "bass_source: cannot start\n");
        return 1;
    }

    if (jack_connect (client, jack_port_name (out), argv[1]) != 0)
    {
        std::fprintf (stderr, "bass_source: cannot connect to %s\n", argv[1]);
        jack_client_close (client);
        return 1;
    }

    std::signal (SIGTERM, requestStop);
    std::signal (SIGINT, requestStop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (std::atof (argv[2]));
    while (stopRequested == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    jack_client_close (client);
    std::printf ("xruns %d\n", xruns.load());
    return 0;
}
