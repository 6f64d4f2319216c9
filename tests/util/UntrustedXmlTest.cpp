#include "processor/PluginProcessor.h"
#include "util/UntrustedXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{
std::unique_ptr<juce::XmlElement> parse (const std::string& bytes)
{
    return gravelo::parseUntrustedXml (bytes.data(), bytes.size());
}

// A state block as copyXmlToBinary lays it out, around arbitrary text bytes.
juce::MemoryBlock stateBlock (const std::string& text)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size() + 1);
    block.append (&length, 4);
    block.append (text.c_str(), text.size() + 1);
    return block;
}
} // namespace

TEST (UntrustedXml, ParsesUtf8TextUpToTheFirstZeroByte)
{
    EXPECT_NE (parse (" \n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A/>"), nullptr);
    const auto escaped = parse ("<A b=\"&lt;&amp;&gt;&quot;&apos;&#10;&#x41;\"><!-- note --><![CDATA[x]]></A>");
    ASSERT_NE (escaped, nullptr);
    EXPECT_EQ (escaped->getStringAttribute ("b"), "<&>\"'\nA");
    auto xml = parse (std::string ("\xEF\xBB\xBF<A name=\"Caf\xC3\xA9\"/>\0<B/>", 26));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "A");
    EXPECT_EQ (xml->getStringAttribute ("name"), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
}

TEST (UntrustedXml, RefusesTextThatIsNotUtf8)
{
    // Each of these once made JUCE's parser read past the end of its buffer or spin.
    const std::string cases[] = {
        "<A b=\"\xC3",                 // lead byte cut off by the end of the text
        "<A b=\"\xC3\xC3\xC3\xC3\"/>", // lead bytes without continuation bytes
        "<A>\x99\x9b</A>",             // continuation bytes without a lead byte
        "<A>\xF8\x88\x80\x80\x80</A>", // five-byte form
        "",
        // A processing instruction followed by text inside an element: JUCE's parser never returns.
        "<?xml version=\"1.0\"?><A> <?pi x?> 3</A>",
        "<A><?pi",
        // A character reference cut off by the end of the text: read past the end.
        "<E>i=A=&#x",
        "<A b=\"&#x110000;\"/>",
        "<A>&#0;</A>",
        "<A>&#xD800;</A>",
        "<A>&bogus;</A>",
        "<A>& </A>",
        "<A>&;</A>",
        "<A>&#;</A>",
        "<A>&#x;</A>",
        // Declarations could make the parser expand entities without bound.
        "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>",
    };
    for (const auto& c : cases)
        EXPECT_EQ (parse (c), nullptr) << juce::String::toHexString (c.data(), (int) c.size());
    EXPECT_EQ (gravelo::parseUntrustedXml (nullptr, 10), nullptr);
}

TEST (UntrustedXml, StateBlockWithBrokenTextChangesNothing)
{
    VextromBassProcessor proc;
    proc.apvts.getParameter ("ampDrive")->setValueNotifyingHost (0.9f);
    juce::MemoryBlock before;
    proc.getStateInformation (before);

    const auto bad = stateBlock ("<?xml version=\"1.0\"?>\n<STATE userPreset=\"x\"><PARAM id=\"ampDrive\" value=\"1\"/>\xC3\xC3\xC3</STATE>");
    EXPECT_FALSE (VextromBassProcessor::isUsableState (bad.getData(), (int) bad.getSize()));
    proc.setStateInformation (bad.getData(), (int) bad.getSize());

    juce::MemoryBlock after;
    proc.getStateInformation (after);
    EXPECT_EQ (after, before);

    // The same block with its text intact is used.
    const auto good = stateBlock ("<STATE userPreset=\"x\"><PARAM id=\"ampDrive\" value=\"1\"/></STATE>");
    proc.setStateInformation (good.getData(), (int) good.getSize());
    EXPECT_FLOAT_EQ (proc.apvts.getRawParameterValue ("ampDrive")->load(), 1.0f);
}

TEST (UntrustedXml, PresetFileWithBrokenTextIsNotLoaded)
{
    VextromBassProcessor proc;
    auto folder = proc.getUserPresetFolder();
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Broken.gravelo");
    const std::string text = "<GRAVELO_PRESET><PARAM id=\"comp\" value=\"1\"/>\x99\x9b<PARAM id=\"ampDrive\" value=\"2\"/></GRAVELO_PRESET>";
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

    EXPECT_FALSE (proc.loadUserPreset ("Broken"));
    EXPECT_FLOAT_EQ (proc.apvts.getRawParameterValue ("comp")->load(), 8.0f);
    EXPECT_TRUE (proc.getUserPresetName().isEmpty());
    file.deleteFile();
}

TEST (UntrustedXml, NumbersReadLikeJuceWithoutItsOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> cases[] = {
        { "5", 5.0 },
        { "  -0.25", -0.25 },
        { "+3", 3.0 },
        { "2e3)", 2000.0 },
        { "7.119999885559082", 7.119999885559082 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "-", 0.0 },
        { "inf", inf },
        { "-inf", -inf },
        // Long exponents overflowed an int inside JUCE's parser (found by fuzzing).
        { "1e666666666666", inf },
        { "-1e666666666666", -inf },
        { "1e-666666666666", 0.0 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (gravelo::parseUntrustedNumber (text), expected) << text;
    EXPECT_TRUE (std::isnan (gravelo::parseUntrustedNumber ("nan")));
}

TEST (UntrustedXml, StateWithHugeExponentsIsClamped)
{
    VextromBassProcessor proc;
    const auto block = stateBlock ("<STATE factoryPreset=\"1e666666666666\" uiScale=\"1e-666666666666\">"
                                   "<PARAM id=\"ampDrive\" value=\"-1e666666666666\"/><PARAM id=\"grind\" value=\"6.5e0\"/></STATE>");
    proc.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (proc.getCurrentProgram(), 5);
    EXPECT_FLOAT_EQ (proc.uiScale, 0.7f);
    EXPECT_FLOAT_EQ (proc.apvts.getRawParameterValue ("ampDrive")->load(), 0.0f);
    EXPECT_FLOAT_EQ (proc.apvts.getRawParameterValue ("grind")->load(), 6.5f);
}
