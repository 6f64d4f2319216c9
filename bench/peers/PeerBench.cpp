// Gravelo side by side with guitarix's GxAmplifier-X, both hosted the way a JUCE host runs them:
// the same synthetic bass line, the same rate and block size, CPU time of the whole process
// (a plug-in's helper threads count too). Prints each realtime factor (audio seconds per CPU
// second), its ratio to gx_amp's from the same run and to its own at 64 samples, and the share
// of that CPU time spent outside the thread that runs the blocks.
#include "BassLine.h"
#include "Machine.h"
#include "PeerPlugins.h"

#include "processor/Parameters.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace
{
using namespace gravelo::peers;

constexpr double kSampleRate = 48000.0;
// The block sizes players use live: JACK at 16, 32 or 64 frames, and a relaxed 256.
constexpr int kBlockSizes[] = { 16, 32, 64, 256 };
constexpr int kReferenceBlock = 64; // each plug-in's own figure the others are compared with
constexpr int kLargestBlock = 256;  // what each plug-in is loaded for
constexpr double kSeconds = 60.0;
const char* const kGxAmpUri = "http://guitarix.sourceforge.net/plugins/gx_amp#GUITARIX";

double cpuSeconds (clockid_t clock)
{
    timespec ts {};
    clock_gettime (clock, &ts);
    return static_cast<double> (ts.tv_sec) + 1e-9 * static_cast<double> (ts.tv_nsec);
}

struct Measurement
{
    double factor = 0.0;       // audio seconds per CPU second of the whole process
    double otherThreads = 0.0; // share of that CPU time not spent in the thread running the blocks
};

struct Contender
{
    juce::String name;
    LoadedPlugin plugin;
    int inputChannels = 1;
    std::map<int, std::vector<Measurement>> runs; // per block size
    double outputRms = 0.0;
};

// One pass over the whole line after a fresh prepare and a second of warm-up.
Measurement measure (Contender& c, const juce::AudioBuffer<float>& input, int blockSize)
{
    auto& p = *c.plugin.instance;
    p.releaseResources();
    p.setRateAndBufferSizeDetails (kSampleRate, blockSize);
    p.prepareToPlay (kSampleRate, blockSize);

    const int channels = std::max (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels());
    const int fed = std::min (p.getTotalNumInputChannels(), input.getNumChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;

    double energy = 0.0;
    auto run = [&] (int first, int last) {
        for (int pos = first; pos + blockSize <= last; pos += blockSize)
        {
            for (int ch = 0; ch < fed; ++ch)
                buffer.copyFrom (ch, 0, input, ch, pos, blockSize);
            p.processBlock (buffer, midi);
            const float rms = buffer.getRMSLevel (0, 0, blockSize);
            energy += (double) rms * rms;
        }
    };

    run (0, static_cast<int> (kSampleRate)); // warm-up; LV2 also settles its latency report here

    // Helper threads (gx_amp's convolver has some) finish what the last plug-in left them before
    // the clock starts, so that their work is counted for the plug-in that made it.
    std::this_thread::sleep_for (std::chrono::milliseconds (100));

    const int length = input.getNumSamples();
    const int blocks = length / blockSize;
    const double start = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID), threadStart = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
    run (0, blocks * blockSize);
    const double cpu = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - start;
    const double own = cpuSeconds (CLOCK_THREAD_CPUTIME_ID) - threadStart;

    // A plain check that each plug-in made sound (left channel, warm-up included).
    c.outputRms = std::sqrt (energy / (blocks + static_cast<int> (kSampleRate) / blockSize));
    return { blocks * blockSize / kSampleRate / cpu, std::max (0.0, cpu - own) / cpu };
}

// The median of the rounds by realtime factor (the other-threads share of that same round).
Measurement median (std::vector<Measurement> v)
{
    std::sort (v.begin(), v.end(), [] (const Measurement& a, const Measurement& b) { return a.factor < b.factor; });
    return v.empty() ? Measurement {} : v[v.size() / 2];
}

bool addGravelo (std::vector<Contender>& list, const juce::String& format, int inputs, bool grindOn)
{
    Contender c;
    c.name = "Gravelo " + format + (inputs == 1 ? ", mono in" : ", stereo in") + (grindOn ? ", grind on" : ", grind off");
    c.inputChannels = inputs;
    c.plugin = format == "LV2" ? loadLv2 (GRAVELO_LV2_URI, kSampleRate, kLargestBlock)
                               : loadVst3 (GRAVELO_VST3_BUNDLE, kSampleRate, kLargestBlock);
    if (c.plugin.instance == nullptr)
    {
        std::printf ("skipping %s: %s\n", c.name.toRawUTF8(), c.plugin.error.toRawUTF8());
        return false;
    }

    auto& p = *c.plugin.instance;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    if (p.getTotalNumInputChannels() != inputs && ! p.setBusesLayout (layout))
    {
        std::printf ("skipping %s: the %s build does not take that layout\n", c.name.toRawUTF8(), format.toRawUTF8());
        return false;
    }

    const auto& grindInfo = *std::find_if (gravelo::params::kParams.begin(), gravelo::params::kParams.end(),
                                           [] (const auto& s) { return juce::String (s.id) == gravelo::params::id::grindOn; });
    if (! setSwitch (p, grindInfo.name, grindOn))
    {
        std::printf ("skipping %s: no \"%s\" parameter\n", c.name.toRawUTF8(), grindInfo.name);
        return false;
    }
    list.push_back (std::move (c));
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // Usage: gravelo_peer_bench [rounds] [only]   (only: run the plug-ins whose name contains it, and gx_amp)
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 3;
    const juce::String only = argc > 2 ? juce::String (argv[2]) : juce::String();

    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("gravelo-peer-home-" + juce::String (juce::Time::currentTimeMillis()));
    if (const auto error = exposeBuiltLv2Bundle (home); error.isNotEmpty())
        std::printf ("Gravelo LV2 unavailable: %s\n", error.toRawUTF8());

    std::printf ("%s\n", describeMachine().toRawUTF8());

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;

        const auto mono = makeBassLine (kSampleRate, kSeconds);
        const auto stereo = makeStereoPair (mono, kSampleRate);

        std::vector<Contender> contenders;
        Contender gx;
        gx.name = "guitarix gx_amp LV2 (mono)";
        gx.plugin = loadLv2 (kGxAmpUri, kSampleRate, kLargestBlock);
        if (gx.plugin.instance == nullptr)
        {
            std::printf ("cannot load gx_amp (%s): install Debian's guitarix-lv2 (scripts/bench-peers.sh does)\n",
                         gx.plugin.error.toRawUTF8());
            result = 1;
        }
        else
        {
            contenders.push_back (std::move (gx));
            for (const char* format : { "LV2", "VST3" })
                for (int inputs : { 1, 2 })
                    for (bool grindOn : { true, false })
                        if (addGravelo (contenders, format, inputs, grindOn) && ! contenders.back().name.contains (only))
                            contenders.pop_back();

            std::printf ("%d rounds of %.0f s at %.0f Hz...\n", rounds, kSeconds, kSampleRate);
            std::fflush (stdout);
            // Each round starts one plug-in further down the list, so that none is always measured
            // right after gx_amp (whose convolver threads may still be winding down) or first.
            for (int r = 0; r < rounds; ++r)
                for (int blockSize : kBlockSizes)
                    for (size_t k = 0; k < contenders.size(); ++k)
                    {
                        auto& c = contenders[(k + (size_t) r) % contenders.size()];
                        c.runs[blockSize].push_back (measure (c, c.inputChannels == 1 ? mono : stereo, blockSize));
                    }

            for (int blockSize : kBlockSizes)
            {
                const double reference = median (contenders.front().runs[blockSize]).factor;
                std::printf ("\n%d-sample blocks\n%-40s %10s %10s %10s %8s %12s\n", blockSize, "plug-in", "realtime", "vs gx_amp",
                             "vs own 64", "other", "output RMS");
                for (auto& c : contenders)
                {
                    const auto m = median (c.runs[blockSize]);
                    const double own = median (c.runs[kReferenceBlock]).factor;
                    std::printf ("%-40s %9.1fx %10.2f %10.2f %7.1f%% %12.5f\n", c.name.toRawUTF8(), m.factor, m.factor / reference,
                                 m.factor / own, 100.0 * m.otherThreads, c.outputRms);
                }
            }
            std::printf ("(median of %d rounds; realtime = audio seconds per CPU second of the whole process; other = the share of\n"
                         " that CPU time spent outside the thread that runs the blocks, such as a plug-in's helper threads)\n",
                         rounds);
        }
    }
    home.deleteRecursively();
    return result;
}
