/*
 * Runs SettingsAutosave on a real standalone window and reads the settings file back from disk. It
 * checks that parameter changes, input muting, the UI scale and the window's position reach the
 * file only after the SaveDebounce quiet time, that nothing is rewritten when nothing changes, and
 * that saveNow writes at once. Times are handed to poll directly, so no test waits on a real
 * timer.
 */
#include "StandaloneWindowFixture.h"

#include "standalone/SettingsAutosave.h"
#include "standalone/WindowPlacement.h"
#include "processor/Parameters.h"

using gravelo::standalone::SaveDebounce;
using gravelo::standalone::SettingsAutosave;

class SettingsAutosaveTest : public windowtest::StandaloneWindow
{
protected:
    // The settings file as it is on disk now, read afresh.
    static std::unique_ptr<juce::PropertiesFile> onDisk()
    {
        return std::make_unique<juce::PropertiesFile> (windowtest::settingsOptions());
    }

    // Decodes the base64 filterState value into the processor's binary XML and returns the
    // ampDrive PARAM's value, or -1 when the value, the block, the XML or the parameter is
    // missing.
    static double driveOnDisk()
    {
        juce::MemoryBlock block;
        if (! block.fromBase64Encoding (onDisk()->getValue ("filterState")) || block.isEmpty())
            return -1.0;
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        if (xml == nullptr)
            return -1.0;
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == gravelo::params::id::ampDrive)
                return param->getDoubleAttribute ("value");
        return -1.0;
    }

    void setDrive (float value)
    {
        auto* p = processor().apvts.getParameter (gravelo::params::id::ampDrive);
        // convertTo0to1 maps the knob value, such as 7.5, into the normalised range that
        // setValueNotifyingHost takes.
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

TEST_F (SettingsAutosaveTest, AChangeReachesTheDiskOnceItHasHeldStill)
{
    open (false);
    SettingsAutosave autosave (*window);
    constexpr juce::uint32 t0 = 10000;

    setDrive (7.5f);
    autosave.poll (t0);
    // The poll at t0 sees the change, so the write falls due at t0+kQuietMs, one millisecond after
    // this poll.
    autosave.poll (t0 + SaveDebounce::kQuietMs - 1);
    EXPECT_NE (driveOnDisk(), 7.5) << "written while the knob may still be turning";

    autosave.poll (t0 + SaveDebounce::kQuietMs);
    EXPECT_DOUBLE_EQ (driveOnDisk(), 7.5) << "the file itself, not just the wrapper's copy in memory";

    // Nothing more changes: nothing more is written (the file would come back).
    ASSERT_TRUE (settingsFile().deleteFile());
    for (juce::uint32 t = t0 + 1000; t < t0 + 30000; t += SettingsAutosave::kPollMs)
        autosave.poll (t);
    EXPECT_FALSE (settingsFile().existsAsFile());
}

TEST_F (SettingsAutosaveTest, EverythingTheWrapperKeepsIsFollowed)
{
    open (false);
    SettingsAutosave autosave (*window);
    juce::uint32 now = 50000;
    // Two polls kQuietMs apart: the first sees the change and the second finds it held still and
    // writes; time then moves on so the next change starts afresh.
    const auto settle = [&] {
        autosave.poll (now);
        now += SaveDebounce::kQuietMs;
        autosave.poll (now);
        now += SaveDebounce::kQuietMs;
    };

    // The input muting (the audio card's switch).
    window->pluginHolder->getMuteInputValue() = true;
    settle();
    EXPECT_TRUE (onDisk()->getBoolValue ("shouldMuteInput", false));

    // The scale, which lives in the state block.
    editor().setSize (1035, 894);
    settle();
    juce::MemoryBlock block;
    ASSERT_TRUE (block.fromBase64Encoding (onDisk()->getValue ("filterState")));
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_NEAR (xml->getDoubleAttribute ("uiScale"), 1.5, 1e-6);

    // The window's place.
    window->setTopLeftPosition (123, 45);
    settle();
    // The expected place comes from framePosition rather than from the 123, 45 just set.
    const auto expected = gravelo::standalone::framePosition (*window);
    EXPECT_EQ (onDisk()->getIntValue ("windowX", -1), expected.x);
    EXPECT_EQ (onDisk()->getIntValue ("windowY", -1), expected.y);

    // Maximised: the place to come back to stays the one before.
    window->setBounds (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea);
    settle();
    EXPECT_EQ (onDisk()->getIntValue ("windowX", -1), expected.x);
    EXPECT_EQ (onDisk()->getIntValue ("windowY", -1), expected.y);
}

TEST_F (SettingsAutosaveTest, SaveNowWritesAtOnce)
{
    open (false);
    SettingsAutosave autosave (*window);
    setDrive (2.25f);
    autosave.saveNow();
    EXPECT_DOUBLE_EQ (driveOnDisk(), 2.25);
}
