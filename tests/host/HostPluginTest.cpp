#include "HostAudio.h"
#include "HostFixture.h"

using namespace gravelo::host;
using gravelo::params::Kind;

namespace
{
// The oversampler's two polyphase IIR stages delay the signal by 4.43 samples at every rate,
// reported rounded (JUCE's dsp::Oversampling with those stages, checked against the in-process
// processor's getLatencySamples() at 22.05 to 192 kHz and blocks of 1 to 4096).
constexpr int kExpectedLatency = 4;

// The text a parameter shows for a value, written out from its kind.
juce::String expectedText (const gravelo::params::Spec& spec, float value)
{
    switch (spec.kind)
    {
        case Kind::knob: return juce::String (value, 1);
        case Kind::trim: return juce::String (value, 1) + " dB";
        case Kind::toggle: return value >= 0.5f ? "On" : "Off";
    }
    return {};
}

// JUCE's LV2 host has no way to ask a plug-in for its texts: it prints the number itself and uses
// the toggles' scale-point labels.
void expectHostText (Format format, const gravelo::params::Spec& spec, juce::AudioProcessorParameter& param, float value)
{
    const auto text = param.getText (toNormalised (spec, value), 64);
    if (format == Format::vst3 || spec.kind == Kind::toggle)
        EXPECT_EQ (text, expectedText (spec, value)) << spec.id << " at " << value;
    else
        EXPECT_NEAR (text.getFloatValue(), value, 1.0e-4f) << spec.id << " shows \"" << text << "\"";
}
} // namespace

class HostPlugin : public HostedGravelo
{
};

TEST_P (HostPlugin, IsNamedGravelo)
{
    EXPECT_EQ (plugin().getName(), "Gravelo");
    EXPECT_EQ (plugin().getPluginDescription().name, "Gravelo");
}

TEST_P (HostPlugin, DefaultLayoutIsMonoInStereoOut)
{
    ASSERT_EQ (plugin().getBusCount (true), 1);
    ASSERT_EQ (plugin().getBusCount (false), 1);
    EXPECT_EQ (plugin().getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::mono());
    EXPECT_EQ (plugin().getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin().getTotalNumInputChannels(), 1);
    EXPECT_EQ (plugin().getTotalNumOutputChannels(), 2);
}

TEST_P (HostPlugin, ParametersInOrderWithNamesIdsAndDefaults)
{
    const auto own = ownParameters (plugin());
    for (size_t i = 0; i < gravelo::params::kSpecs.size(); ++i)
    {
        const auto& spec = gravelo::params::kSpecs[i];
        auto& param = *own[static_cast<int> (i)];
        SCOPED_TRACE (spec.id);

        EXPECT_EQ (param.getName (64), spec.name);
        EXPECT_FLOAT_EQ (param.getDefaultValue(), toNormalised (spec, spec.defaultValue));
        EXPECT_NEAR (param.getValue(), param.getDefaultValue(), 1.0e-6f);
        EXPECT_EQ (param.isBoolean(), spec.kind == Kind::toggle);
        expectHostText (GetParam(), spec, param, spec.defaultValue);

        // The IDs automation is saved under: VST3 hashes the parameter ID, LV2 makes it a URI.
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (param.getParameterID(), juce::String (static_cast<juce::uint32> (juce::String (spec.id).hashCode())));
            EXPECT_EQ (param.getLabel(), spec.kind == Kind::trim ? "dB" : "");
        }
        else
        {
            EXPECT_EQ (param.getParameterID(), juce::String (GRAVELO_LV2_URI) + ":" + spec.id);
        }
    }

    // Only what the host or the wrapper adds comes on top: a bypass switch and, in VST3, the program list.
    const auto extra = plugin().getParameters().size() - own.size();
    EXPECT_EQ (extra, GetParam() == Format::vst3 ? 2 : (plugin().getBypassParameter() != nullptr ? 1 : 0));
    if (GetParam() == Format::vst3)
        EXPECT_NE (plugin().getBypassParameter(), nullptr);
}

TEST_P (HostPlugin, ValueTexts)
{
    const struct
    {
        const char* id;
        float value;
    } cases[] = {
        { "comp", 8.0f },  { "ampDrive", 5.0f }, { "ampBass", 8.5f },  { "scoop", 3.7f }, { "grind", 10.0f },
        { "input", -3.5f }, { "input", 24.0f },   { "output", -24.0f }, { "output", 12.0f }, { "cab", 0.0f },
        { "cab", 1.0f },   { "grindOn", 0.0f },  { "grindOn", 1.0f },
    };
    for (const auto& c : cases)
        expectHostText (GetParam(), specOf (c.id), hostParameter (plugin(), c.id), c.value);
}

TEST_P (HostPlugin, ReportsTheOversamplersLatency)
{
    for (double rate : { 44100.0, 96000.0, 22050.0 })
    {
        prepare (plugin(), rate, 256);
        settle (plugin(), 256);
        EXPECT_EQ (plugin().getLatencySamples(), kExpectedLatency) << "at " << rate << " Hz";
    }
}

GRAVELO_FOR_EACH_FORMAT (HostPlugin);
