/*
 * Checks the factory preset table: lookup by name must match whole names without regard to case,
 * and every preset must end by switching the cab off and must never set the input or output trims.
 */
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

using namespace gravelo::presets;

TEST (FactoryPresets, LookupByNameIgnoresCase)
{
    // Close misses do not count: a prefix ("Scoop"), the empty string and a leading space all give
    // -1.
    const std::pair<const char*, int> cases[] = {
        { "Default", 0 },
        { "articulate rock", 1 },
        { "BIG GRIND", 2 },
        { "2000s pop punk", 3 },
        { "Grind God", 4 },
        { "scooper", 5 },
        { "Scoop", -1 },
        { "", -1 },
        { " Scooper", -1 },
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ (findFactoryPreset (name), index) << name;
}

TEST (FactoryPresets, EveryPresetSwitchesCabOffAndLeavesTheTrimsAlone)
{
    for (const auto& preset : kPresets)
    {
        const auto& values = preset.values;
        // The cab entry must be the last one in each preset's list, and its value must be 0.
        EXPECT_STREQ (values.back().id, "cab");
        EXPECT_EQ (values.back().value, 0.0f);
        for (const auto& v : values)
        {
            EXPECT_STRNE (v.id, "input");
            EXPECT_STRNE (v.id, "output");
        }
    }
}
