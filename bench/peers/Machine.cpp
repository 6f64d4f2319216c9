/*
 * describeMachine returns two lines of text: the processor model with its vendor, family and model
 * fields plus the logical core count, then the block-kernel set detectIsa picks. The model comes
 * from /proc/cpuinfo, falling back to JUCE's report when that field is absent.
 */
#include "Machine.h"

#include "dsp/KernelChoice.h"

#include <thread>

namespace gravelo::peers
{
namespace
{
// The first value of each wanted field of /proc/cpuinfo ("model name : ..."), empty if absent.
juce::String cpuinfoField (const juce::StringArray& lines, const juce::String& key)
{
    // Keys match the whole trimmed text before the first colon, so "model" never matches a "model
    // name" line.
    for (const auto& line : lines)
        if (line.upToFirstOccurrenceOf (":", false, false).trim() == key)
            return line.fromFirstOccurrenceOf (":", false, false).trim();
    return {};
}
} // namespace

juce::String describeMachine()
{
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/cpuinfo").loadFileAsString());

    auto model = cpuinfoField (lines, "model name");
    if (model.isEmpty())
        model = juce::SystemStats::getCpuModel();
    juce::String text = "processor: " + model;
    // The vendor, family and model detail is added only when a "cpu family" field is present.
    if (const auto family = cpuinfoField (lines, "cpu family"); family.isNotEmpty())
        text << " (" << juce::SystemStats::getCpuVendor() << " family " << family << ", model " << cpuinfoField (lines, "model") << ")";
    text << ", " << (int) std::thread::hardware_concurrency() << " logical cores\n";
    text << "Gravelo's block kernels here: " << vxb::kernels::nameOf (vxb::kernels::detectIsa());
    return text;
}
} // namespace gravelo::peers
