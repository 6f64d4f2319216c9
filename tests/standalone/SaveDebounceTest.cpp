/*
 * Drives SaveDebounce with settings blocks and millisecond times and checks when update answers
 * true. A write comes once a changed block has stayed unchanged for kQuietMs, or at kLongestWaitMs
 * after the first change if changes never stop. A block equal to the last saved one is never
 * written, the millisecond clock may wrap past 0xffffffff, and markSaved counts as a write.
 */
#include "standalone/SaveDebounce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using gravelo::standalone::SaveDebounce;

namespace
{
juce::MemoryBlock settings (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}
} // namespace

TEST (SaveDebounce, WritesOnceTheChangesHaveHeldStill)
{
    constexpr juce::uint32 t0 = 5000, quiet = SaveDebounce::kQuietMs;
    SaveDebounce d (settings ("drive 5"));

    EXPECT_FALSE (d.update (settings ("drive 5"), t0)) << "nothing changed";
    EXPECT_FALSE (d.update (settings ("drive 6"), t0));
    // The change to 7 at t0+quiet-1 restarts the quiet time, so the write falls due at
    // t0+2*quiet-1, one millisecond after the next check.
    EXPECT_FALSE (d.update (settings ("drive 7"), t0 + quiet - 1)) << "still turning";
    EXPECT_FALSE (d.update (settings ("drive 7"), t0 + 2 * quiet - 2)) << "a moment short of quiet";
    EXPECT_TRUE (d.update (settings ("drive 7"), t0 + 2 * quiet - 1)) << "quiet since the last change";
    EXPECT_FALSE (d.hasUnsavedChanges());
    EXPECT_FALSE (d.update (settings ("drive 7"), t0 + 10 * quiet)) << "written once";
}

TEST (SaveDebounce, ChangesThatNeverStopAreWrittenAtTheLongestWait)
{
    constexpr juce::uint32 t0 = 100, step = SaveDebounce::kQuietMs / 4;
    SaveDebounce d (settings ("scale 1.0"));

    std::vector<juce::uint32> writes;
    // Every step of kQuietMs/4 sets a new block, "scale 1", "scale 2" and so on, so the blocks
    // never hold still for kQuietMs and only the longest wait can trigger a write.
    for (juce::uint32 i = 1, now = t0; now - t0 < 4 * SaveDebounce::kLongestWaitMs; ++i, now += step)
        if (d.update (settings (("scale " + juce::String ((int) i)).toRawUTF8()), now))
            writes.push_back (now);

    // The first at the longest wait after the first change; each later one the longest wait
    // after the first change that followed a write (one step after it).
    ASSERT_GE (writes.size(), 3u);
    EXPECT_EQ (writes[0] - t0, SaveDebounce::kLongestWaitMs);
    for (size_t i = 1; i < writes.size(); ++i)
        EXPECT_EQ (writes[i] - writes[i - 1], SaveDebounce::kLongestWaitMs + step) << i;
}

TEST (SaveDebounce, ChangesUndoneBeforeTheyAreWrittenAreNotWritten)
{
    SaveDebounce d (settings ("preset 1"));
    EXPECT_FALSE (d.update (settings ("preset 2"), 0));
    // Returning to the block given to the constructor leaves nothing unsaved, so no write follows
    // however long it then holds.
    EXPECT_FALSE (d.update (settings ("preset 1"), 200));
    EXPECT_FALSE (d.update (settings ("preset 1"), 5000)) << "what is on disk already";
}

TEST (SaveDebounce, CountsAcrossTheMillisecondCounterWrappingAround)
{
    constexpr juce::uint32 nearWrap = 0xffffffffu - 300;
    SaveDebounce d (settings ("a"));
    EXPECT_FALSE (d.update (settings ("b"), nearWrap));
    // The sum wraps to 299, yet the unsigned difference from nearWrap is still 600, so the elapsed
    // time is counted correctly across the wrap.
    EXPECT_FALSE (d.update (settings ("b"), nearWrap + 600)) << "wrapped, 600 ms later";
    EXPECT_TRUE (d.update (settings ("b"), nearWrap + SaveDebounce::kQuietMs));
}

TEST (SaveDebounce, AWriteMadeElsewhereCountsAsSaved)
{
    SaveDebounce d (settings ("a"));
    EXPECT_FALSE (d.update (settings ("b"), 0));
    d.markSaved (settings ("b")); // written at quit, say
    EXPECT_FALSE (d.hasUnsavedChanges());
    EXPECT_FALSE (d.update (settings ("b"), 5000));
}
