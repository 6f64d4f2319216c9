#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace gravelo::host
{
// Whether the harness was started with an X display (editor checks need one).
bool hasDisplay();

// A freshly loaded instance of the built plug-in in the format under test, prepared at 48 kHz.
class HostedGravelo : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        hosted = loadGravelo (GetParam());
        ASSERT_NE (hosted.instance, nullptr) << hosted.error;
        ASSERT_EQ (ownParameters (plugin()).size(), static_cast<int> (params::kParams.size()))
            << "the host does not list every parameter of the table";
    }

    juce::AudioPluginInstance& plugin() { return *hosted.instance; }

    HostedPlugin hosted;
};

inline std::string formatTestName (const ::testing::TestParamInfo<Format>& info)
{
    return formatName (info.param);
}

#define GRAVELO_FOR_EACH_FORMAT(suite) \
    INSTANTIATE_TEST_SUITE_P (Formats, suite, ::testing::Values (Format::vst3, Format::lv2), formatTestName)
} // namespace gravelo::host
