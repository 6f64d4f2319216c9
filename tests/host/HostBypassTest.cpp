#include "HostAudio.h"
#include "HostFixture.h"
#include "HostState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace gravelo::host;

// The host's own bypass (JUCE's processBlockBypassed, which sets the format's bypass switch)
// keeps the latency the plug-in reports and fades; the on/off parameters hold exactly 0 or 1
// whatever a host sends them.

namespace
{
constexpr int kBlock = 64;

// Runs a mono signal through the instance (bypassed by the host from sample `bypassFrom` on,
// never when negative) and returns both output channels. Both formats offer the host a bypass
// switch, which the plug-in's wrapper turns into processBlockBypassed calls.
std::vector<std::vector<float>> runMono (juce::AudioPluginInstance& instance, const std::vector<float>& in, int bypassFrom)
{
    const int n = (int) in.size();
    const int channels = std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    std::vector<std::vector<float>> out (2, std::vector<float> ((size_t) n));
    juce::AudioBuffer<float> buffer (channels, kBlock);
    juce::MidiBuffer midi;
    for (int start = 0; start < n; start += kBlock)
    {
        buffer.clear();
        buffer.copyFrom (0, 0, in.data() + start, kBlock);
        const bool bypass = bypassFrom >= 0 && start >= bypassFrom;
        // As JUCE's own graph bypasses a node: through the format's bypass switch when it has
        // one (VST3 "Bypass", LV2 "enabled"), else processBlockBypassed.
        if (auto* bypassSwitch = instance.getBypassParameter())
        {
            if (bypassSwitch->getValue() != (bypass ? 1.0f : 0.0f))
                bypassSwitch->setValueNotifyingHost (bypass ? 1.0f : 0.0f);
            instance.processBlock (buffer, midi);
        }
        else if (bypass)
            instance.processBlockBypassed (buffer, midi);
        else
            instance.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + kBlock, out[(size_t) ch].begin() + start);
    }
    return out;
}

std::vector<float> signalOf (int n, const std::function<float (int)>& f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = f (i);
    return v;
}

void setNormalised (juce::AudioPluginInstance& instance, const char* paramId, float normalised)
{
    auto& param = hostParameter (instance, paramId);
    param.beginChangeGesture();
    param.setValueNotifyingHost (normalised);
    param.endChangeGesture();
}
} // namespace

class HostBypass : public HostedGravelo
{
};

TEST_P (HostBypass, AnImpulseBypassedComesOutAtTheReportedLatencyOnBothSides)
{
    prepare (plugin(), 48000, kBlock);
    settle (plugin(), kBlock);
    const int latency = plugin().getLatencySamples();
    ASSERT_EQ (latency, 4);
    const auto impulse = signalOf (2048, [] (int i) { return i == 1000 ? 1.0f : 0.0f; });
    const auto out = runMono (plugin(), impulse, 0);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 300; i < 2048; ++i)
            ASSERT_EQ (out[(size_t) ch][(size_t) i], i == 1000 + latency ? 1.0f : 0.0f) << "channel " << ch << ", sample " << i;
}

// A linear fade of L samples adds at most (|processed| + |dry|) / L to the larger of the two
// signals' own steps; a hard switch jumps by their difference.
TEST_P (HostBypass, SwitchingASustainedToneDoesNotClick)
{
    prepare (plugin(), 48000, kBlock);
    const auto tone = signalOf (9600, [] (int i) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * i / 48000.0); });
    const auto out = runMono (plugin(), tone, 4800);
    const float fadeLength = 240.0f; // 5 ms at 48 kHz
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto& y = out[(size_t) ch];
        float ownStep = 0.0f, peak = 0.0f, worst = 0.0f;
        for (int i = 2000; i < 4800; ++i) // the processed tone on its own
        {
            ownStep = std::max (ownStep, std::abs (y[(size_t) i] - y[(size_t) i - 1]));
            peak = std::max (peak, std::abs (y[(size_t) i]));
        }
        ownStep = std::max (ownStep, 0.5f * 2.0f * juce::MathConstants<float>::pi * 110.0f / 48000.0f);
        for (int i = 4700; i < 9600; ++i)
            worst = std::max (worst, std::abs (y[(size_t) i] - y[(size_t) i - 1]));
        EXPECT_LE (worst, ownStep + (peak + 0.5f) / fadeLength + 1e-4f) << "channel " << ch;
        // The host may pass its switch on a block later; from then on, the dry tone delayed.
        for (int i = 4800 + kBlock + 4 + 240; i < 9600; ++i)
            ASSERT_EQ (y[(size_t) i], tone[(size_t) i - 4]) << "channel " << ch << ", sample " << i;
    }
}

// The plug-in's own value (what it processes and saves) is exactly on or off in both formats. A
// VST3 host is also told the rounded value; an LV2 host owns its control ports' values (a plug-in
// cannot write them), so it keeps showing what it sent.
TEST_P (HostBypass, SwitchesHoldExactlyOnOrOffWhateverTheHostSends)
{
    prepare (plugin(), 48000, 512);
    const auto savedValueOf = [] (juce::AudioPluginInstance& instance, const char* id) -> double {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        const auto processorState = processorStateIn (GetParam(), state);
        if (! processorState.has_value())
            return -1.0;
        const auto xml = processorXml (*processorState);
        return xml != nullptr ? paramValueIn (*xml, id).value_or (-1.0) : -1.0;
    };

    const struct
    {
        const char* id;
        float sent, held;
    } cases[] = {
        { "cab", 0.3f, 0.0f },
        { "cab", 0.7f, 1.0f },
        { "grindOn", 0.3f, 0.0f },
        { "grindOn", 0.7f, 1.0f },
    };
    for (const auto& c : cases)
    {
        setNormalised (plugin(), c.id, c.sent);
        settle (plugin());
        EXPECT_EQ (savedValueOf (plugin(), c.id), c.held) << c.id << " sent " << c.sent;
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (hostParameter (plugin(), c.id).getValue(), c.held) << c.id << " sent " << c.sent;
        }
    }

    // Saved with cab on and grind off, restored into a fresh instance that was left in between.
    setNormalised (plugin(), "cab", 1.0f);
    setNormalised (plugin(), "grindOn", 0.0f);
    settle (plugin());
    juce::MemoryBlock state;
    plugin().getStateInformation (state);

    auto fresh = loadGravelo (GetParam());
    ASSERT_NE (fresh.instance, nullptr) << fresh.error;
    auto& other = *fresh.instance;
    setNormalised (other, "cab", 0.6f);
    setNormalised (other, "grindOn", 0.32f);
    settle (other);
    other.setStateInformation (state.getData(), (int) state.getSize());
    settle (other);
    EXPECT_EQ (savedValueOf (other, "cab"), 1.0);
    EXPECT_EQ (savedValueOf (other, "grindOn"), 0.0);
    if (GetParam() == Format::vst3)
    {
        EXPECT_EQ (hostParameter (other, "cab").getValue(), 1.0f);
        EXPECT_EQ (hostParameter (other, "grindOn").getValue(), 0.0f);
    }
}

// The host's switch and the pedal's BYPASS are one: what the host switches is what the pedal
// saves (and shows), both ways round. VST3 hosts get the pedal's "bypass" parameter as the
// plug-in's bypass; an LV2 host's "enabled" port moves it at each change of the port.
TEST_P (HostBypass, TheHostsSwitchIsThePedalsBypass)
{
    prepare (plugin(), 48000, kBlock);
    const auto savedBypass = [this] {
        juce::MemoryBlock state;
        plugin().getStateInformation (state);
        const auto processorState = processorStateIn (GetParam(), state);
        const auto xml = processorState.has_value() ? processorXml (*processorState) : nullptr;
        return xml != nullptr ? paramValueIn (*xml, "bypass").value_or (-1.0) : -1.0;
    };
    if (GetParam() == Format::vst3)
    {
        ASSERT_NE (plugin().getBypassParameter(), nullptr);
        EXPECT_EQ (plugin().getBypassParameter(), &hostParameter (plugin(), "bypass"));
    }

    const auto silence = signalOf (4 * kBlock, [] (int) { return 0.0f; });
    for (const bool on : { true, false, true })
    {
        runMono (plugin(), silence, on ? 0 : -1);
        settle (plugin(), kBlock);
        EXPECT_EQ (savedBypass(), on ? 1.0 : 0.0) << "host switched " << (on ? "on" : "off");
    }

    // The pedal's own switch, saved on, then the host's switch left where it was: the plug-in stays
    // as the pedal says until the host moves its switch again.
    setNormalised (plugin(), "bypass", 0.0f);
    settle (plugin(), kBlock);
    const auto tone = signalOf (4 * kBlock, [] (int i) { return 0.5f * (float) std::sin (0.05 * i); });
    const auto out = runMono (plugin(), tone, GetParam() == Format::vst3 ? -1 : 0);
    EXPECT_EQ (savedBypass(), 0.0);
    float differs = 0.0f;
    for (int i = 2 * kBlock; i < 4 * kBlock; ++i)
        differs = std::max (differs, std::abs (out[0][(size_t) i] - tone[(size_t) i - 4]));
    EXPECT_GT (differs, 0.01f) << "the pedal processes again";
}

GRAVELO_FOR_EACH_FORMAT (HostBypass);
