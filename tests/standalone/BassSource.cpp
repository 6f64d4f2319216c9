// A JACK client that plays the tests' bass line into another client's input, for measuring the
// standalone pedal while it has something to chew on. It also counts the server's xruns.
// usage: bass_source DESTINATION_PORT SECONDS      (prints "xruns N" when done, or when stopped
//                                                  early by SIGTERM or SIGINT)
//        bass_source --wav OUT.wav SECONDS         writes the line instead: 48 kHz mono, 24-bit
#include "support/BassLine.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// A DI at a sensible gain: peaks around -10 dBFS.
constexpr double kPeak = 0.32;
constexpr int kWavRate = 48000;

jack_port_t* out = nullptr;
const gravelo::test::BassLine* line = nullptr;
long long frame = 0;
std::atomic<int> xruns { 0 };
volatile std::sig_atomic_t stopRequested = 0;

void requestStop (int) { stopRequested = 1; }

int process (jack_nframes_t n, void*)
{
    auto* buffer = static_cast<float*> (jack_port_get_buffer (out, n));
    line->fill (buffer, (int) n, frame);
    frame += n;
    return 0;
}

// The line as a 24-bit PCM WAV file; false when it cannot be written.
bool writeWav (const char* path, double seconds)
{
    const gravelo::test::BassLine wavLine (kWavRate, kPeak);
    const auto frames = (std::uint32_t) (seconds * kWavRate);
    std::FILE* f = std::fopen (path, "wb");
    if (f == nullptr)
        return false;
    const auto put = [f] (std::uint32_t v, int bytes) {
        for (int b = 0; b < bytes; ++b)
            std::fputc ((int) ((v >> (8 * b)) & 0xff), f);
    };
    std::fwrite ("RIFF", 1, 4, f);
    put (36 + frames * 3, 4);
    std::fwrite ("WAVEfmt ", 1, 8, f);
    put (16, 4);
    put (1, 2); // PCM
    put (1, 2); // mono
    put (kWavRate, 4);
    put (kWavRate * 3, 4);
    put (3, 2);
    put (24, 2);
    std::fwrite ("data", 1, 4, f);
    put (frames * 3, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put ((std::uint32_t) (std::int32_t) std::lround (wavLine.sampleAt (i) * 8388607.0), 3);
    return std::fclose (f) == 0;
}

int onXrun (void*)
{
    xruns.fetch_add (1);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 4 && std::string (argv[1]) == "--wav")
        return writeWav (argv[2], std::atof (argv[3])) ? 0 : 1;
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: bass_source DESTINATION_PORT SECONDS | bass_source --wav OUT.wav SECONDS\n");
        return 2;
    }

    jack_client_t* client = jack_client_open ("bass_source", JackNoStartServer, nullptr);
    if (client == nullptr)
    {
        std::fprintf (stderr, "bass_source: no JACK server\n");
        return 1;
    }

    const gravelo::test::BassLine jackLine (jack_get_sample_rate (client), kPeak);
    line = &jackLine;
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
