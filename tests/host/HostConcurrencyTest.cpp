#include "HostAudio.h"
#include "HostFixture.h"
#include "HostState.h"

#include <chrono>

namespace juce
{
// JUCE's own message loop step on Linux (no public header declares it): dispatches what is
// waiting and returns false when nothing was.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

using namespace gravelo::host;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

juce::MemoryBlock savedState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Closes a host's editor the way a host does from its message loop: after the messages and
// window events already waiting have been handled. JUCE 7.0.5's LV2 host wraps its own window
// for the plug-in in an XEmbedComponent which, on each ConfigureNotify of that window (any
// resize), queues a call holding a raw pointer to itself: an editor deleted with that call still
// queued is used after it is freed. The fault is the host's; the plug-in never sees that window.
void closeEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
    editor.reset();
}

void expectCleanAudio (const AudioThread& audio)
{
    const auto& scan = audio.result();
    EXPECT_GT (audio.blocksProcessed(), 0);
    EXPECT_EQ (scan.nonFinite, 0) << "NaN or infinite samples";
    EXPECT_EQ (scan.subnormal, 0) << "subnormal samples";
    EXPECT_LT (scan.peak, kBoundedPeak);
    EXPECT_EQ (scan.maxSideDifference, 0.0f);
}
} // namespace

class HostConcurrency : public HostedGravelo
{
protected:
    void SetUp() override
    {
        HostedGravelo::SetUp();
        if (! HasFatalFailure())
            prepare (plugin(), kRate, kBlock);
    }
};

TEST_P (HostConcurrency, ParameterChangesFromAnotherThreadWhileAudioRuns)
{
    // Final values on each parameter's step, reached after the storm.
    const std::pair<const char*, float> finalValues[] = {
        { "comp", 2.5f },
        { "ampDrive", 7.5f },
        { "ampPresence", 1.0f },
        { "ampBass", 4.0f },
        { "ampTreble", 6.0f },
        { "grind", 9.0f },
        { "scoop", 5.5f },
        { "cab", 1.0f },
        { "grindOn", 1.0f },
        { "input", 6.0f },
        { "output", -12.0f },
    };

    AudioThread audio (plugin(), kRate, kBlock);
    std::atomic<bool> automationDone { false };
    const auto own = ownParameters (plugin());
    const auto setFinalValues = [&own, &finalValues] {
        for (const auto& [id, value] : finalValues)
        {
            const auto& info = specOf (id);
            own[static_cast<int> (&info - gravelo::params::kParams.data())]->setValueNotifyingHost (toNormalised (info, value));
        }
    };
    std::thread automation ([&own, &setFinalValues, &automationDone] {
        juce::Random random (11);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
        while (std::chrono::steady_clock::now() < until)
        {
            own[random.nextInt (own.size())]->setValueNotifyingHost (random.nextFloat());
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
        setFinalValues();
        automationDone = true;
    });

    while (! automationDone)
        pumpMessages (20);
    automation.join();
    pumpMessages (100); // the audio thread delivers the last changes

    // A switch given an in-between value tells the host the rounded one later, from the message
    // thread; one sent just before the final values reach the audio thread can overwrite them
    // on the host's side (seen once under load). Once those corrections have settled, the final
    // values are sent again from another thread: they are exact, so they ask for no correction.
    std::thread (setFinalValues).join();
    pumpMessages (100);
    audio.stop();
    expectCleanAudio (audio);

    const auto processorState = processorStateIn (GetParam(), savedState (plugin()));
    ASSERT_TRUE (processorState.has_value());
    auto xml = processorXml (*processorState);
    ASSERT_NE (xml, nullptr);
    for (const auto& [id, value] : finalValues)
    {
        const auto stored = paramValueIn (*xml, id);
        ASSERT_TRUE (stored.has_value()) << id;
        EXPECT_NEAR (*stored, value, 1.0e-3) << id << " did not reach the processor";
    }
}

TEST_P (HostConcurrency, StateSaveAndRestoreWhileAudioRuns)
{
    const auto stateA = savedState (plugin());
    setPlainValue (plugin(), "ampDrive", 9.0f);
    setPlainValue (plugin(), "output", -6.0f);
    setPlainValue (plugin(), "cab", 1.0f);
    settle (plugin(), kBlock);
    const auto stateB = savedState (plugin());
    ASSERT_NE (stateA, stateB);

    AudioThread audio (plugin(), kRate, kBlock);
    for (int i = 0; i < 20; ++i)
    {
        const auto& state = (i % 2 == 0) ? stateA : stateB;
        plugin().setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        pumpMessages (10);
        EXPECT_FALSE (savedState (plugin()).isEmpty());
    }
    pumpMessages (50);
    audio.stop();
    expectCleanAudio (audio);

    // The last restore (B) stands: the running audio did not undo it.
    EXPECT_EQ (savedState (plugin()), stateB);
    EXPECT_NEAR (plainValueOf (plugin(), "ampDrive"), 9.0f, 1.0e-3f);
}

TEST_P (HostConcurrency, EditorOpensAndClosesWhileAudioRuns)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display (ctest runs this again under xvfb-run)";

    AudioThread audio (plugin(), kRate, kBlock);
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (150);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        // A change from the host while the editor shows it.
        setPlainValue (plugin(), "ampDrive", 2.0f + static_cast<float> (i));
        pumpMessages (50);
        closeEditor (editor);
        pumpMessages (50);
    }
    audio.stop();
    expectCleanAudio (audio);
}

TEST_P (HostConcurrency, EditorOpensAtTheSavedScaleWhileAudioRuns)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display (ctest runs this again under xvfb-run)";

    AudioThread audio (plugin(), kRate, kBlock);
    for (float scale : { 0.7f, 1.0f, 2.0f })
    {
        // The scale travels in the processor's block inside the host's state.
        const auto hostState = savedState (plugin());
        const auto block = processorStateIn (GetParam(), hostState);
        ASSERT_TRUE (block.has_value());
        auto xml = processorXml (*block);
        ASSERT_NE (xml, nullptr);
        xml->setAttribute ("uiScale", scale);
        juce::MemoryBlock scaled;
        juce::AudioProcessor::copyXmlToBinary (*xml, scaled);
        const auto restored = withProcessorState (GetParam(), hostState, scaled);
        ASSERT_TRUE (restored.has_value());
        plugin().setStateInformation (restored->getData(), static_cast<int> (restored->getSize()));
        pumpMessages (20);

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (400); // past the editor's settle time: a re-render at 2.0 happens here
        EXPECT_EQ (editor->getWidth(), juce::roundToInt (690.0f * scale)) << scale;
        // The VST3 wrapper passes the size through the aspect ratio once more and may round the
        // height the other way (418 for 417.2 at 0.7).
        EXPECT_NEAR (editor->getHeight(), juce::roundToInt (596.0f * scale), 1) << scale;
        closeEditor (editor);
        pumpMessages (50);
    }
    audio.stop();
    expectCleanAudio (audio);
}

// A host that opens and closes the pedal as fast as a user can click, while audio and
// automation run on their threads, then unloads it with the editor up and restores a state
// into an open editor.
TEST_P (HostConcurrency, EditorAbuseWhileAudioAndAutomationRun)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display (ctest runs this again under xvfb-run)";

    const auto stateA = savedState (plugin());
    AudioThread audio (plugin(), kRate, kBlock);
    std::atomic<bool> stop { false };
    const auto own = ownParameters (plugin());
    std::thread automation ([&own, &stop] {
        juce::Random random (5);
        while (! stop)
        {
            own[random.nextInt (own.size())]->setValueNotifyingHost (random.nextFloat());
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    for (int i = 0; i < 100; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "opening " << i;
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (i % 10 == 0 ? 40 : 1); // now and then long enough for display ticks
        if (i % 7 == 0)                      // a state restored into the open editor
            plugin().setStateInformation (stateA.getData(), static_cast<int> (stateA.getSize()));
        closeEditor (editor);
    }

    stop = true;
    automation.join();
    pumpMessages (50);
    audio.stop();
    expectCleanAudio (audio);

    // Unloaded with its editor up and a display tick and a settle timer pending.
    {
        AudioThread lastAudio (plugin(), kRate, kBlock);
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (20);
        editor->setSize (editor->getWidth() + 40, editor->getHeight() + 35);
        lastAudio.stop();
        closeEditor (editor);
    }
    hosted.instance.reset();
    pumpMessages (400); // whatever the plug-in left queued runs (or is dropped) now
}

GRAVELO_FOR_EACH_FORMAT (HostConcurrency);
