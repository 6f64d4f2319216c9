/*
 * Exercises the processor's binary state block: its exact byte layout, round trips of values,
 * preset identity and UI scale, rejection of malformed blocks with nothing changed, clamping and
 * defaulting of attributes and parameter values, and regressions found by fuzzing and by a host
 * harness. Blocks are built by hand with block() and stateXml(), then fed through
 * setStateInformation by restore(). Snapshot captures the parameter values, preset identity and UI
 * scale, so a rejected block can be shown to have left all of them as they were.
 */
#include "processor/Parameters.h"
#include "processor/PresetTestSupport.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <iterator>
#include <vector>

using namespace gravelo::test;

namespace
{
// In parameter order; the first eleven are also the order of kAllParams and of the expected values
// in the round-trip test.
const char* const kParamIds[] = { "comp", "ampDrive", "ampPresence", "ampBass", "ampTreble", "grind",
                                  "scoop", "cab", "grindOn", "input", "output", "bypass", "gate", "blend" };

using Bytes = std::vector<std::uint8_t>;

// Least significant byte first: v >> 0, 8, 16, 24, each truncated to one byte.
void appendLE32 (Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back ((std::uint8_t) (v >> (8 * i)));
}

// A state block assembled by hand: magic, stored length, text, trailing zero.
Bytes block (const std::string& text, std::int64_t storedLength, const char* magic = "VC2!")
{
    // The stored length is taken apart from the text, so a header can claim more, less or a
    // negative length; the cast wraps -1 to 0xFFFFFFFF and INT32_MIN to 0x80000000.
    Bytes b (magic, magic + 4);
    appendLE32 (b, (std::uint32_t) storedLength);
    b.insert (b.end(), text.begin(), text.end());
    b.push_back (0);
    return b;
}

// The honest form: the header's length is exactly the text's size.
Bytes block (const std::string& text) { return block (text, (std::int64_t) text.size()); }

// The root tag can be chosen, for the wrong-root and lower-case cases.
std::string stateXml (const std::string& attributes, const std::string& params, const char* tag = "STATE")
{
    return std::string ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <") + tag + " " + attributes + ">" + params + "</" + tag + ">";
}

// Sets the first eleven parameters to values that differ from their defaults; bypass, gate and
// blend are left out.
const std::string kAllParams =
    "<PARAM id=\"comp\" value=\"1.5\"/><PARAM id=\"ampDrive\" value=\"2.5\"/>"
    "<PARAM id=\"ampPresence\" value=\"3.5\"/><PARAM id=\"ampBass\" value=\"4.5\"/>"
    "<PARAM id=\"ampTreble\" value=\"6.5\"/><PARAM id=\"grind\" value=\"7.5\"/>"
    "<PARAM id=\"scoop\" value=\"8.5\"/><PARAM id=\"cab\" value=\"1\"/>"
    "<PARAM id=\"grindOn\" value=\"0\"/><PARAM id=\"input\" value=\"-6\"/>"
    "<PARAM id=\"output\" value=\"3\"/>";

void restore (VextromBassProcessor& proc, const Bytes& b)
{
    proc.setStateInformation (b.data(), (int) b.size());
}

// The processor's saved state, which must come back the same when restored and saved again;
// as XML.
std::unique_ptr<juce::XmlElement> savedStateThatRoundTrips (VextromBassProcessor& proc)
{
    // Saving, restoring that block and saving again must give identical bytes.
    juce::MemoryBlock first, second;
    proc.getStateInformation (first);
    proc.setStateInformation (first.getData(), (int) first.getSize());
    proc.getStateInformation (second);
    EXPECT_EQ (first, second);
    return juce::AudioProcessor::getXmlFromBinary (first.getData(), (int) first.getSize());
}

struct Snapshot
{
    std::vector<float> values;
    juce::String userPreset;
    int factoryPreset;
    float uiScale;

    // Reads every parameter listed in kParamIds, in that order, along with the preset name,
    // factory index and scale.
    explicit Snapshot (VextromBassProcessor& proc)
        : userPreset (proc.getUserPresetName()), factoryPreset (proc.getFactoryPresetIndex()), uiScale (proc.uiScale)
    {
        for (auto* id : kParamIds)
            values.push_back (valueOf (proc, id));
    }

    bool operator== (const Snapshot& o) const
    {
        return values == o.values && userPreset == o.userPreset && factoryPreset == o.factoryPreset && uiScale == o.uiScale;
    }
};
} // namespace

TEST (PluginState, BlockLayoutByteByByte)
{
    VextromBassProcessor proc;
    proc.setCurrentProgram (4);
    proc.uiScale = 1.25f;
    setValue (proc, "input", -3.5f);

    // Prefilled with 0xab so that a block appended to rather than replaced would show up in the
    // size and offset checks below.
    juce::MemoryBlock mb (300, true);
    mb.fillWith (0xab); // the block is replaced, not appended to
    proc.getStateInformation (mb);

    const auto* b = static_cast<const std::uint8_t*> (mb.getData());
    const auto size = mb.getSize();
    ASSERT_GT (size, 9u);
    // The four magic bytes.
    EXPECT_EQ (b[0], 0x56);
    EXPECT_EQ (b[1], 0x43);
    EXPECT_EQ (b[2], 0x32);
    EXPECT_EQ (b[3], 0x21);
    // b[7] is widened before the shift, as an int shifted 24 places would overflow once the byte
    // is 0x80 or more.
    const std::uint32_t n = b[4] | (b[5] << 8) | (b[6] << 16) | ((std::uint32_t) b[7] << 24);
    // Header of 8 bytes, then n text bytes, then one zero: size is n + 9, e.g. 309 bytes for 300
    // text bytes.
    EXPECT_EQ (n, size - 9);
    EXPECT_EQ (b[size - 1], 0);

    const std::string text (reinterpret_cast<const char*> (b + 8), n);
    // The text holds no zero byte and no line break; it is a single line.
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    EXPECT_EQ (text.find ('\n'), std::string::npos);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "STATE");
    EXPECT_EQ (xml->getStringAttribute ("userPreset", "missing"), "");
    // The factory index written is the one loaded by setCurrentProgram (4).
    EXPECT_EQ (xml->getIntAttribute ("factoryPreset"), 4);
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("uiScale"), 1.25);
    EXPECT_EQ (xml->getNumChildElements(), (int) std::size (kParamIds));
    for (auto* id : kParamIds)
    {
        const auto* param = xml->getChildByAttribute ("id", id);
        ASSERT_NE (param, nullptr) << id;
        EXPECT_EQ (param->getTagName(), "PARAM");
        EXPECT_NEAR (param->getDoubleAttribute ("value"), valueOf (proc, id), 1e-6) << id;
    }
    // Grind at 10 comes from loading program 4, the trim from the later edit.
    EXPECT_NEAR (xml->getChildByAttribute ("id", "grind")->getDoubleAttribute ("value"), 10.0, 1e-6);
    EXPECT_NEAR (xml->getChildByAttribute ("id", "input")->getDoubleAttribute ("value"), -3.5, 1e-6);
}

TEST (PluginState, RoundTripRestoresValuesIdentityAndScale)
{
    VextromBassProcessor source;
    restore (source, block (stateXml ("userPreset=\"Fat Bottom\" factoryPreset=\"2\" uiScale=\"1.37\"", kAllParams)));
    ASSERT_EQ (source.getUserPresetName(), "Fat Bottom");
    // The edit comes after the restore, so the saved block must reflect live values, not what was
    // restored.
    setValue (source, "comp", 1.23f); // a live edit after the restore must travel too

    juce::MemoryBlock mb;
    source.getStateInformation (mb);
    VextromBassProcessor target;
    target.setStateInformation (mb.getData(), (int) mb.getSize());

    // comp shows the live edit; the rest are kAllParams's values.
    const float expected[] = { 1.23f, 2.5f, 3.5f, 4.5f, 6.5f, 7.5f, 8.5f, 1.0f, 0.0f, -6.0f, 3.0f };
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_NEAR (valueOf (target, kParamIds[i]), expected[i], 1e-4) << kParamIds[i];
    EXPECT_EQ (target.getUserPresetName(), "Fat Bottom");
    EXPECT_EQ (target.getFactoryPresetIndex(), 2);
    // The current program follows the restored factory index.
    EXPECT_EQ (target.getCurrentProgram(), 2);
    EXPECT_FLOAT_EQ (target.uiScale, 1.37f);
}

TEST (PluginState, UnusableBlocksChangeNothing)
{
    const auto valid = stateXml ("factoryPreset=\"1\" uiScale=\"1.5\"", kAllParams);
    // Cut mid-document, so the XML is unfinished.
    const auto truncated = valid.substr (0, valid.size() / 2);

    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Each block is malformed differently: too short, a wrong magic, a zero or negative length,
    // text that is not XML or is cut short, or a root tag other than STATE.
    const Case cases[] = {
        { "empty", {} },
        { "header only", [] { auto b = block ("", 5); b.resize (8); return b; }() },
        { "wrong magic", block (valid, (std::int64_t) valid.size(), "VC2?") },
        { "length zero", block (valid, 0) },
        { "length -1", block (valid, -1) },
        { "length most negative", block (valid, INT32_MIN) },
        { "not xml", block ("this is not xml") },
        { "unfinished element", block (truncated) },
        { "text cut short by length", block (valid, 20) },
        { "other root", block (stateXml ("factoryPreset=\"1\"", kAllParams, "PRESET")) },
        { "root with prefix", block (stateXml ("factoryPreset=\"1\"", kAllParams, "STATES")) },
    };

    VextromBassProcessor proc;
    // Non-default starting state, so any partial restore would show in the snapshot.
    proc.setCurrentProgram (3);
    proc.uiScale = 1.8f;
    setValue (proc, "input", 7.0f);
    const Snapshot before (proc);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        restore (proc, c.bytes);
        EXPECT_TRUE (Snapshot (proc) == before);
    }
    // No data with a nonzero size must also be ignored.
    proc.setStateInformation (nullptr, 100);
    EXPECT_TRUE (Snapshot (proc) == before);
}

// A lower-case root tag is accepted, and a stored length larger than the data reads what is there:
// here 1000 bytes past the text.
TEST (PluginState, AcceptsLowerCaseRootAndOverlongLength)
{
    const auto lower = stateXml ("userPreset=\"x\" factoryPreset=\"1\" uiScale=\"1.5\"", kAllParams, "state");
    const auto upper = stateXml ("userPreset=\"x\" factoryPreset=\"1\" uiScale=\"1.5\"", kAllParams);

    for (const auto& b : { block (lower), block (upper, (std::int64_t) upper.size() + 1000) })
    {
        VextromBassProcessor proc;
        restore (proc, b);
        EXPECT_EQ (proc.getFactoryPresetIndex(), 1);
        EXPECT_FLOAT_EQ (proc.uiScale, 1.5f);
        EXPECT_EQ (proc.getUserPresetName(), "x");
        EXPECT_NEAR (valueOf (proc, "grind"), 7.5f, 1e-4);
        EXPECT_NEAR (valueOf (proc, "input"), -6.0f, 1e-4);

        // Whatever case came in, the next block is written as "STATE" again.
        juce::MemoryBlock mb;
        proc.getStateInformation (mb);
        // getXmlFromBinary reads the same layout the processor writes, so the root tag can be
        // checked directly.
        EXPECT_EQ (VextromBassProcessor::getXmlFromBinary (mb.getData(), (int) mb.getSize())->getTagName(), "STATE");
    }
}

// The factory index is clamped to 0..5 and the scale to 0.7..2.0; a missing or NaN attribute gives
// 0 and 1.0, an overlarge or infinite one the top of its range.
TEST (PluginState, PresetIndexAndScaleAreDefaultedAndClamped)
{
    struct Case
    {
        const char* attributes;
        int factoryPreset;
        float uiScale;
    };
    const Case cases[] = {
        { "factoryPreset=\"7\" uiScale=\"0.5\"", 5, 0.7f },
        { "factoryPreset=\"-2\" uiScale=\"2.5\"", 0, 2.0f },
        { "", 0, 1.0f },
        { "factoryPreset=\"3\" uiScale=\"0.7\"", 3, 0.7f },
        { "factoryPreset=\"5\" uiScale=\"2\"", 5, 2.0f },
        { "factoryPreset=\"99999999999\" uiScale=\"1e300\"", 5, 2.0f },
        { "factoryPreset=\"nan\" uiScale=\"nan\"", 0, 1.0f },
        { "uiScale=\"inf\"", 0, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        VextromBassProcessor proc;
        // Non-default values beforehand, so each expected value must have been written by the
        // restore, not left over.
        proc.setCurrentProgram (4);
        proc.uiScale = 1.3f;
        restore (proc, block (stateXml (c.attributes, kAllParams)));
        EXPECT_EQ (proc.getFactoryPresetIndex(), c.factoryPreset);
        EXPECT_EQ (proc.getCurrentProgram(), c.factoryPreset);
        EXPECT_FLOAT_EQ (proc.uiScale, c.uiScale);
        // The attribute strings carry no userPreset.
        EXPECT_EQ (proc.getUserPresetName(), ""); // missing "userPreset": no user preset is current
    }
}

// A missing parameter or value, or a NaN, falls back to the default; values out of range are
// clamped (99 to 10, -100 to -24, -inf to 0); an unknown ID is ignored.
TEST (PluginState, MissingOrBadParamValuesFallBackToDefaults)
{
    // No "grind" PARAM, "ampDrive" without a value, "comp" and "ampTreble" out of range, "scoop" not a number.
    const std::string params =
        "<PARAM id=\"comp\" value=\"99\"/><PARAM id=\"ampDrive\"/>"
        "<PARAM id=\"ampPresence\" value=\"3.5\"/><PARAM id=\"ampBass\" value=\"4.5\"/>"
        "<PARAM id=\"ampTreble\" value=\"-inf\"/><PARAM id=\"scoop\" value=\"nan\"/>"
        "<PARAM id=\"cab\" value=\"1\"/><PARAM id=\"grindOn\" value=\"0\"/>"
        "<PARAM id=\"input\" value=\"-100\"/><PARAM id=\"output\" value=\"3\"/>"
        "<PARAM id=\"unknown\" value=\"3\"/>";

    VextromBassProcessor proc;
    // Set away from their defaults first, so the fallback is seen to be written rather than left
    // over.
    setValue (proc, "grind", 9.0f);
    setValue (proc, "ampDrive", 9.0f);
    setValue (proc, "scoop", 9.0f);
    restore (proc, block (stateXml ("", params)));

    EXPECT_FLOAT_EQ (valueOf (proc, "grind"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "ampDrive"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "scoop"), 2.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "comp"), 10.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "input"), -24.0f);
    EXPECT_NEAR (valueOf (proc, "ampPresence"), 3.5f, 1e-4);
    EXPECT_NEAR (valueOf (proc, "ampBass"), 4.5f, 1e-4);
    EXPECT_EQ (valueOf (proc, "ampTreble"), 0.0f);
    EXPECT_EQ (valueOf (proc, "cab"), 1.0f);
    EXPECT_EQ (valueOf (proc, "grindOn"), 0.0f);
    EXPECT_NEAR (valueOf (proc, "output"), 3.0f, 1e-4);
}

TEST (PluginState, RestoredFactoryPresetBecomesTheReference)
{
    VextromBassProcessor proc;
    restore (proc, block (stateXml ("factoryPreset=\"3\"", kAllParams)));

    // The restored factory preset's stored values become the reference the knobs are measured
    // against; the test expects ten entries, with grind at 3.13 and grindOn at 0.
    const auto& ref = proc.getPresetReference();
    EXPECT_EQ (ref.size(), 10);
    EXPECT_NEAR ((double) ref["grind"], 3.13, 1e-6);
    EXPECT_EQ ((double) ref["grindOn"], 0.0);
    // kAllParams's knob values do not match that preset, so the state counts as modified.
    EXPECT_TRUE (proc.isPresetModified()); // the restored knobs differ from "2000s Pop Punk"
}

// Found by fuzzing: a block that names a parameter twice (and lacks another) must restore to a
// state that saves every parameter once, and stays the same through further round trips.
TEST (PluginStateRegression, RepeatedParamKeepsTheFirstAndRoundTripsStably)
{
    // comp and input appear twice, "outpu4" is no known ID, and most parameters are absent.
    const juce::String text = "<STATE userPreset=\"\" factoryPreset=\"0\" uiScale=\"1.0\">"
                              "<PARAM id=\"comp\" value=\"3.0\"/><PARAM id=\"ampDrive\" value=\"6.0\"/>"
                              "<PARAM id=\"input\" value=\"0.0\"/><PARAM id=\"outpu4\" value=\"0.0\"/>"
                              "<PARAM id=\"comp\" value=\"9.0\"/><PARAM id=\"input\" value=\"-6\"/></STATE>";
    VextromBassProcessor proc;
    restore (proc, block (std::string (text.toRawUTF8())));
    // The first of two entries wins: comp 3, not 9; input 0, not -6.
    EXPECT_FLOAT_EQ (valueOf (proc, "comp"), 3.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "input"), 0.0f);
    // Absent from the block, so it takes its default.
    EXPECT_FLOAT_EQ (valueOf (proc, "ampPresence"), 5.0f);

    const auto saved = savedStateThatRoundTrips (proc);
    ASSERT_NE (saved, nullptr);
    // Each known parameter must appear exactly once in the saved block.
    for (const auto& info : gravelo::params::kParams)
    {
        int count = 0;
        for (auto* child : saved->getChildWithTagNameIterator ("PARAM"))
            count += child->getStringAttribute ("id") == info.id ? 1 : 0;
        EXPECT_EQ (count, 1) << info.id;
    }
}

// Found by fuzzing: an element with its "id" written twice is read by its first "id", like
// every other reader, and the saved state names each parameter once.
TEST (PluginStateRegression, RepeatedAttributeReadsTheFirst)
{
    // Both the root and the PARAM carry a repeated attribute; only the first of each may count.
    const char* text = "<STATE userPreset=\"A\" userPreset=\"B\"><PARAM id=\"ampPresence\" id=\"input\" value=\"7.0\"/></STATE>";
    VextromBassProcessor proc;
    restore (proc, block (text));
    EXPECT_FLOAT_EQ (valueOf (proc, "ampPresence"), 7.0f);
    // The second id is ignored, so input keeps its default.
    EXPECT_FLOAT_EQ (valueOf (proc, "input"), 0.0f);
    EXPECT_EQ (proc.getUserPresetName(), "A");

    const auto saved = savedStateThatRoundTrips (proc);
    ASSERT_NE (saved, nullptr);
    // One child per parameter, so no duplicate or extra entry came through.
    EXPECT_EQ (saved->getNumChildElements(), (int) gravelo::params::kParams.size());
}

// Found by fuzzing: the parameter state ties a parameter to a child of any type by its "id",
// so a stray element once set "comp" to NaN. Only "PARAM" children count.
TEST (PluginStateRegression, OnlyParamChildrenSetParameters)
{
    // "PAWAM" and "Other" must be ignored even though they carry a known id; lower-case "param" is
    // still read.
    const char* text = "<STATE><PAWAM id=\"comp\" value=\"nan\"/><Other id=\"ampDrive\" value=\"9\"/>"
                       "<param id=\"scoop\" value=\"7\"/></STATE>";
    VextromBassProcessor proc;
    restore (proc, block (text));
    // comp and ampDrive keep their defaults; only scoop is set, through the lower-case tag.
    EXPECT_FLOAT_EQ (valueOf (proc, "comp"), 8.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "ampDrive"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (proc, "scoop"), 7.0f);

    juce::MemoryBlock saved;
    proc.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    // Only PARAM children are written back.
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getTagName(), "PARAM");
}

// Found by the host harness: an LV2 host prepares the plug-in before it restores the saved
// state, and the restored settings then glided in from the defaults for 50-80 ms. A restored
// state sounds as saved from the first block after it.
TEST (PluginStateRegression, RestoredSettingsApplyFromTheNextBlock)
{
    VextromBassProcessor saved;
    // Values set straight through the parameters, away from their defaults, to give the saved
    // state something to carry.
    for (auto [id, v] : { std::pair { "output", -24.0f }, { "ampDrive", 9.0f }, { "grindOn", 0.0f }, { "cab", 1.0f } })
        saved.apvts.getParameter (id)->setValueNotifyingHost (saved.apvts.getParameter (id)->convertTo0to1 (v));
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    // With restoreFirst the state goes in before prepareToPlay; otherwise it arrives after
    // prepareToPlay and one silent block, the order the LV2 host used. The second block must sound
    // the same either way.
    auto run = [&] (bool restoreFirst) {
        VextromBassProcessor proc;
        if (restoreFirst)
            proc.setStateInformation (state.getData(), (int) state.getSize());
        proc.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        buffer.clear();
        proc.processBlock (buffer, midi); // silence with whatever settings the processor has
        if (! restoreFirst)
            proc.setStateInformation (state.getData(), (int) state.getSize());
        for (int i = 0; i < 256; ++i)
            buffer.setSample (0, i, 0.5f * (float) std::sin (0.02 * i));
        proc.processBlock (buffer, midi);
        return buffer;
    };

    const auto expected = run (true);
    const auto restoredLate = run (false);
    float worst = 0.0f;
    for (int i = 0; i < 256; ++i)
        worst = std::max (worst, std::abs (expected.getSample (0, i) - restoredLate.getSample (0, i)));
    // The two second blocks must match sample for sample on channel 0.
    EXPECT_LT (worst, 1e-6f);
    // Even with output at -24 dB the expected block is not silent, so the match above is more than
    // two silences agreeing.
    EXPECT_GT (expected.getMagnitude (0, 0, 256), 1e-4f);
}
