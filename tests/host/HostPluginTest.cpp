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

// What a host must show, written out independently of Parameters.h, in parameter-index order.
const struct
{
    const char* id;
    const char* name;
    const char* defaultText;
    const char* label;
    const char* lv2DefaultText = nullptr; // where LV2's printed number differs from the plug-in's own text
} kExpectedParameters[] = {
    { "comp", "Comp", "8.0", "" },
    { "ampDrive", "Amp Drive", "5.0", "" },
    { "ampPresence", "Amp Presence", "5.0", "" },
    { "ampBass", "Amp Bass", "8.5", "" },
    { "ampTreble", "Amp Treble", "5.0", "" },
    { "grind", "Grind", "5.0", "" },
    { "scoop", "Scoop", "2.0", "" },
    { "cab", "Cab Sim", "Off", "" },
    { "grindOn", "Grind On", "On", "" },
    { "input", "Input", "0.0 dB", "dB" },
    { "output", "Output", "0.0 dB", "dB" },
    { "bypass", "Bypass", "Off", "" },
    // Added later, after the others, so that saved sessions and automation keep their meaning.
    { "gate", "Gate", "Off", "dB", "-80" },
    { "blend", "Blend", "0 %", "%" },
};

// JUCE's LV2 host has no way to ask a plug-in for its texts: it prints the number itself and uses
// the toggles' scale-point labels, so only the number and the toggles' words can be compared there.
void expectHostText (Format format, juce::AudioProcessorParameter& param, float normalisedValue, const juce::String& expected)
{
    const auto text = param.getText (normalisedValue, 64);
    if (format == Format::vst3 || param.isBoolean())
    {
        EXPECT_EQ (text, expected);
    }
    else
    {
        EXPECT_NEAR (text.getFloatValue(), expected.getFloatValue(), 1.0e-4f) << "shows \"" << text << "\"";
    }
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

TEST_P (HostPlugin, ParametersWithNamesDefaultsAndOrder)
{
    // Found by the IDs automation is saved under: VST3 hashes the parameter ID, LV2 makes it a URI.
    const auto own = ownParameters (plugin());
    ASSERT_EQ (own.size(), static_cast<int> (std::size (kExpectedParameters)));

    for (int i = 0; i < own.size(); ++i)
    {
        const auto& expected = kExpectedParameters[i];
        const auto& info = gravelo::params::kParams[static_cast<size_t> (i)];
        auto& param = *own[i];
        SCOPED_TRACE (expected.id);

        EXPECT_STREQ (info.id, expected.id);
        EXPECT_EQ (param.getName (64), expected.name);
        EXPECT_NEAR (param.getValue(), param.getDefaultValue(), 1.0e-6f);
        const bool lv2Number = GetParam() == Format::lv2 && expected.lv2DefaultText != nullptr;
        expectHostText (GetParam(), param, param.getDefaultValue(), lv2Number ? expected.lv2DefaultText : expected.defaultText);
        if (info.kind == Kind::toggle)
        {
            EXPECT_TRUE (param.isDiscrete());
            EXPECT_EQ (param.getNumSteps(), 2);
        }

        // JUCE 7.0.5's LV2 host sorts parameters by URI; VST3 keeps the plug-in's order.
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (param.getParameterIndex(), i);
            EXPECT_EQ (param.getLabel(), expected.label);
        }
    }

    // Only what the host or the wrapper adds comes on top: in VST3 the program list (the pedal's
    // own "bypass" is the host's bypass switch), in LV2 the host's "enabled" switch.
    const auto& all = plugin().getParameters();
    const int extra = all.size() - own.size();
    if (GetParam() == Format::vst3)
    {
        ASSERT_EQ (extra, 1);
        EXPECT_EQ (plugin().getBypassParameter(), &hostParameter (plugin(), "bypass"));
        EXPECT_EQ (all.getLast()->getName (64), "Program");
    }
    else
    {
        EXPECT_EQ (extra, plugin().getBypassParameter() != nullptr ? 1 : 0);
    }
}

TEST_P (HostPlugin, ValueTexts)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "comp", 10.0f, "10.0" },
        { "ampDrive", 0.0f, "0.0" },
        { "ampBass", 8.5f, "8.5" },
        { "scoop", 3.7f, "3.7" },
        { "grind", 7.5f, "7.5" },
        { "input", -3.5f, "-3.5 dB" },
        { "input", 24.0f, "24.0 dB" },
        { "output", -24.0f, "-24.0 dB" },
        { "output", 12.0f, "12.0 dB" },
        { "cab", 0.0f, "Off" },
        { "cab", 1.0f, "On" },
        { "grindOn", 0.0f, "Off" },
        { "grindOn", 1.0f, "On" },
        { "gate", -45.5f, "-45.5 dB" },
        { "gate", -20.0f, "-20.0 dB" },
        { "blend", 35.0f, "35 %" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.value));
        expectHostText (GetParam(), hostParameter (plugin(), c.id), toNormalised (specOf (c.id), c.value), c.text);
    }
}

TEST_P (HostPlugin, ListsTheFactoryPresetsAsPrograms)
{
    const juce::StringArray expected { "Default", "Articulate Rock", "Big Grind", "2000s Pop Punk", "Grind God", "Scooper" };
    juce::StringArray names;
    for (int i = 0; i < plugin().getNumPrograms(); ++i)
        names.add (plugin().getProgramName (i));

    // JUCE 7.0.5's LV2 host lists the bundle's presets in lilv's order.
    if (GetParam() == Format::lv2)
    {
        names.sort (false);
        auto sortedExpected = expected;
        sortedExpected.sort (false);
        EXPECT_EQ (names, sortedExpected);
    }
    else
    {
        EXPECT_EQ (names, expected);
    }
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
