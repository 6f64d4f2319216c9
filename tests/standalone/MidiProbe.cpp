// A JACK client that plays a steady low note into the pedal, listens to what comes out, and
// sends MIDI messages to the pedal's MIDI port one after another, timing each from the frame
// it was sent on to the first sample of the new sound. The note's period is a whole number of
// frames, so a steady pedal repeats itself exactly from one period to the next: the new sound
// starts at the first sample that differs from the one a period before.
//
// usage: midi_probe PEDAL_INPUT PEDAL_OUTPUT MIDI_PORT MESSAGE...
//   MESSAGE is "pc N" (Program Change), "cc N V" (Control Change) or "wait" (nothing, a second)
// Prints "level -12.3 dBFS" once the pedal is heard, then one line per message:
//   "sent pc 4: new sound after 75 frames (1.6 ms, within 2 blocks of 64)" or "sent pc 4: no change heard"
// Exit status 0 when every message but "wait" was heard, 1 otherwise, 2 on a JACK error.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
jack_client_t* client = nullptr;
jack_port_t *audioOut = nullptr, *audioIn = nullptr, *midiOut = nullptr;

double rate = 48000.0;
constexpr int kPeriod = 640; // frames: 75 Hz at 48 kHz, near a bass's low D
long long phaseFrame = 0;

// From the main thread to the process thread: a message to send at the next cycle's start.
std::atomic<int> pending { 0 };
unsigned char message[3];
int messageSize = 0;

// From the process thread: everything heard, by frame, and the frame a message went out on.
constexpr long long kRing = 1 << 21;
std::vector<float> heardSamples (kRing);
std::atomic<long long> framesHeard { 0 };
std::atomic<long long> sentAt { -1 };

int process (jack_nframes_t n, void*)
{
    auto* out = static_cast<float*> (jack_port_get_buffer (audioOut, n));
    for (jack_nframes_t i = 0; i < n; ++i)
        out[i] = 0.4f * (float) std::sin (2.0 * M_PI * (double) ((phaseFrame + i) % kPeriod) / kPeriod);
    phaseFrame += n;

    const long long start = framesHeard.load();
    const auto* in = static_cast<const float*> (jack_port_get_buffer (audioIn, n));
    for (jack_nframes_t i = 0; i < n; ++i)
        heardSamples[(size_t) ((start + i) % kRing)] = in[i];

    void* midi = jack_port_get_buffer (midiOut, n);
    jack_midi_clear_buffer (midi);
    if (pending.load() == 1)
    {
        if (jack_midi_event_write (midi, 0, message, (size_t) messageSize) == 0)
            sentAt = start;
        pending = 0;
    }
    framesHeard = start + n;
    return 0;
}

float heard (long long frame) { return heardSamples[(size_t) (frame % kRing)]; }

float db (float level) { return 20.0f * std::log10 (std::max (level, 1e-9f)); }

// The loudest sample of the period before `frame`.
float peakBefore (long long frame)
{
    float peak = 0.0f;
    for (long long f = frame - kPeriod; f < frame; ++f)
        peak = std::max (peak, std::abs (heard (f)));
    return peak;
}

void sleepSeconds (double s) { std::this_thread::sleep_for (std::chrono::duration<double> (s)); }
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf (stderr, "usage: midi_probe PEDAL_INPUT PEDAL_OUTPUT MIDI_PORT MESSAGE...\n");
        return 2;
    }

    client = jack_client_open ("midi_probe", JackNoStartServer, nullptr);
    if (client == nullptr)
    {
        std::fprintf (stderr, "midi_probe: no JACK server\n");
        return 2;
    }
    rate = jack_get_sample_rate (client);
    const auto blockSize = jack_get_buffer_size (client);
    audioOut = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    audioIn = jack_port_register (client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    midiOut = jack_port_register (client, "midi", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback (client, process, nullptr);
    if (jack_activate (client) != 0 || jack_connect (client, jack_port_name (audioOut), argv[1]) != 0
        || jack_connect (client, argv[2], jack_port_name (audioIn)) != 0
        || jack_connect (client, jack_port_name (midiOut), argv[3]) != 0)
    {
        std::fprintf (stderr, "midi_probe: cannot connect to %s, %s and %s\n", argv[1], argv[2], argv[3]);
        return 2;
    }

    sleepSeconds (1.5);
    std::printf ("level %.1f dBFS\n", db (peakBefore (framesHeard.load())));

    int missed = 0;
    for (int a = 4; a < argc; ++a)
    {
        const std::string what = argv[a];
        int number = 0, value = 0;
        if (what == "wait")
        {
            sleepSeconds (1.0);
            continue;
        }
        if (std::sscanf (what.c_str(), "pc %d", &number) == 1)
        {
            message[0] = 0xc0;
            message[1] = (unsigned char) number;
            messageSize = 2;
        }
        else if (std::sscanf (what.c_str(), "cc %d %d", &number, &value) == 2)
        {
            message[0] = 0xb0;
            message[1] = (unsigned char) number;
            message[2] = (unsigned char) value;
            messageSize = 3;
        }
        else
        {
            std::fprintf (stderr, "midi_probe: not a message: %s\n", what.c_str());
            return 2;
        }

        sentAt = -1;
        pending = 1;
        sleepSeconds (1.0);
        const long long sent = sentAt.load();
        const long long now = framesHeard.load();
        if (sent < 0)
        {
            std::printf ("sent %s: never went out\n", what.c_str());
            ++missed;
            continue;
        }
        const float threshold = 0.02f * peakBefore (sent);
        long long changed = -1;
        for (long long f = sent; f < now && changed < 0; ++f)
            if (std::abs (heard (f) - heard (f - kPeriod)) > threshold)
                changed = f;
        if (changed < 0)
        {
            std::printf ("sent %s: no change heard\n", what.c_str());
            ++missed;
            continue;
        }
        const long long frames = changed - sent;
        std::printf ("sent %s: new sound after %lld frames (%.1f ms, within %lld blocks of %u)\n", what.c_str(), frames,
                     1000.0 * (double) frames / rate, frames / (long long) blockSize + 1, blockSize);
        std::fflush (stdout);
    }

    jack_client_close (client);
    return missed == 0 ? 0 : 1;
}
