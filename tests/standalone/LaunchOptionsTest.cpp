/*
 * Runs a table of command lines through parseLaunchOptions and checks either the flags and preset
 * it reads or, for a refused line, that the error holds the expected words on a single line. The
 * cases cover the spaced and "=" preset forms, a missing or blank preset name, and unknown words
 * with or without dashes.
 */
#include "standalone/LaunchOptions.h"

#include <gtest/gtest.h>

using gravelo::standalone::parseLaunchOptions;

// What each command line asks for, and the one line a wrong one gets.
TEST (LaunchOptions, ReadsTheOptionsAndRefusesTheRest)
{
    struct Case
    {
        juce::StringArray args;
        bool headless, help, unmute;
        const char* preset;
        const char* error; // part of the line, or "" for none
    };
    const Case cases[] = {
        { {}, false, false, false, "", "" },
        { { "--headless" }, true, false, false, "", "" },
        { { "--headless", "--preset", "Grind God", "--unmute-input" }, true, false, true, "Grind God", "" },
        { { "--preset=Scooper" }, false, false, false, "Scooper", "" },
        { { "-h" }, false, true, false, "", "" },
        { { "--preset" }, false, false, false, "", "--preset needs the name of a preset" },
        { { "--preset=  " }, false, false, false, "", "--preset needs the name of a preset" },
        { { "--headless", "--loud" }, true, false, false, "", "unknown option \"--loud\"" },
        { { "headless" }, false, false, false, "", "unknown option \"headless\"" },
    };
    for (const auto& c : cases)
    {
        // Each failure is labelled with its command line, such as "--headless --loud", since every
        // case runs inside this one test.
        SCOPED_TRACE (c.args.joinIntoString (" ").toStdString());
        const auto o = parseLaunchOptions (c.args);
        // A non-empty expected error means only the error is checked, so the flags of a refused
        // line are never compared.
        if (*c.error != 0)
        {
            EXPECT_TRUE (o.error.contains (c.error)) << o.error;
            EXPECT_FALSE (o.error.containsChar ('\n'));
            continue;
        }
        EXPECT_EQ (o.error, "");
        EXPECT_EQ (o.headless, c.headless);
        EXPECT_EQ (o.help, c.help);
        EXPECT_EQ (o.unmuteInput, c.unmute);
        EXPECT_EQ (o.preset, c.preset);
    }
}
