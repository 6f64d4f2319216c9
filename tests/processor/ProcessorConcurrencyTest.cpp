// The processor under a running audio thread: parameter changes from another thread, state
// saved and restored on the message thread, the tuner analysed, cabinet impulse responses
// loaded, swapped and forgotten, all while blocks are processed.
// Built and run under ThreadSanitizer by scripts/sanitizers.sh.
#include "processor/CabinetIrTestSupport.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

// Three threads share one processor: one processing blocks, one moving parameters and bypass, and
// this one standing in for the message thread.
TEST (ProcessorConcurrency, ParametersStateAndTunerAgainstARunningAudioThread)
{
    VextromBassProcessor proc;
    proc.prepareToPlay (48000.0, 256);
    proc.tunerOn = true;
    proc.tunerMutes = false;

    // The flags and the block count are atomics so the threads share them without data races under
    // ThreadSanitizer.
    std::atomic<bool> stop { false };
    std::atomic<bool> badSample { false };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&] {
        // The buffer is reused. Only channel 0 is rewritten each block, so channel 1 keeps what
        // the last processBlock left; every sample of both channels is checked for being finite.
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        double phase = 0.0;
        while (! stop)
        {
            // Phase steps by 110 / 48000 per sample and runs on across blocks: a continuous 110 Hz
            // sine at 0.5 for the tuner to detect.
            for (int i = 0; i < 256; ++i, phase += 110.0 / 48000.0)
                buffer.setSample (0, i, 0.5f * (float) std::sin (6.283185307179586 * phase));
            proc.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        badSample = true;
            ++blocks;
        }
    });

    std::thread automation ([&] {
        // The fixed seed makes the sequence of picks repeatable, though not how it interleaves
        // with the other threads.
        std::mt19937 rng (7);
        const char* ids[] = { "comp", "ampDrive", "ampBass", "grind", "grindOn", "scoop", "cab", "input", "output" };
        while (! stop)
        {
            auto* p = proc.apvts.getParameter (ids[rng() % std::size (ids)]);
            p->setValueNotifyingHost (std::uniform_real_distribution<float> (0.0f, 1.0f) (rng));
            // Bypass is switched on in about one iteration in 16.
            proc.bypassed = (rng() % 16) == 0;
            std::this_thread::yield();
        }
    });

    // The message thread's part: state, presets, meters and the tuner.
    int detections = 0;
    // At least 200 rounds, and more until the audio thread has done 400 blocks, so a slow audio
    // thread still meets every kind of call.
    for (int round = 0; round < 200 || blocks < 400; ++round)
    {
        juce::MemoryBlock state;
        proc.getStateInformation (state);
        proc.setStateInformation (state.getData(), (int) state.getSize());
        if (round % 20 == 0)
            proc.setCurrentProgram (round / 20 % proc.getNumPrograms());
        if (proc.pitchDetector.analyse())
            ++detections;
        (void) proc.inputPeak.load();
        (void) proc.outputPeak.load();
        (void) proc.gainReductionDb.load();
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    // Both worker loops poll `stop`, so it is set before either join.
    stop = true;
    automation.join();
    audio.join();

    EXPECT_FALSE (badSample.load());
    // More than 100 blocks shows the audio thread really ran. At least one detection shows analyse
    // worked alongside it.
    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (detections, 0);
}

// The cabinet response's handover: loads, forgets and state restores on this thread while the
// audio thread takes each new response, fades and hands the old ones back; the gate and the
// blend moving on a third.
TEST (ProcessorConcurrency, CabinetResponsesHandedOverToARunningAudioThread)
{
    using namespace gravelo::test::cabinet;
    const auto folder = testsupport::uniqueTempFolder ("gravelo-concurrency");
    ASSERT_TRUE (folder.createDirectory());
    const juce::File files[] = { folder.getChildFile ("a.wav"), folder.getChildFile ("b.wav") };
    // The two responses differ in channel count, length and file rate, so every swap changes the
    // response's shape.
    ASSERT_TRUE (writeAudio (files[0], taps (1, 9000, { { 0, 0.7f }, { 8999, 0.1f } }), 48000));
    ASSERT_TRUE (writeAudio (files[1], taps (2, 3000, { { 0, 0.5f }, { 2999, 0.2f } }, true), 44100));

    VextromBassProcessor proc;
    gravelo::test::audio::setParam (proc, "cab", 1.0f);
    proc.prepareToPlay (48000.0, 128);

    std::atomic<bool> stop { false };
    std::atomic<bool> badSample { false };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        double phase = 0.0;
        while (! stop)
        {
            for (int i = 0; i < 128; ++i, phase += 55.0 / 48000.0)
                buffer.setSample (0, i, 0.5f * (float) std::sin (6.283185307179586 * phase));
            proc.processBlock (buffer, midi);
            // Only the second output channel is checked here.
            for (int i = 0; i < 128; ++i)
                if (! std::isfinite (buffer.getSample (1, i)))
                    badSample = true;
            ++blocks;
        }
    });
    std::thread automation ([&] {
        std::mt19937 rng (3);
        const char* ids[] = { "gate", "blend", "cab" };
        while (! stop)
        {
            auto* p = proc.apvts.getParameter (ids[rng() % std::size (ids)]);
            p->setValueNotifyingHost (std::uniform_real_distribution<float> (0.0f, 1.0f) (rng));
            std::this_thread::yield();
        }
    });

    juce::MemoryBlock withResponse;
    for (int round = 0; round < 120 || blocks < 400; ++round)
    {
        // Rounds with round % 3 == 2 forget the response; the others load the file picked by round
        // % 2. Rounds 0 and 1 load a then b, round 2 forgets, round 3 loads b, round 4 loads a.
        if (round % 3 == 2)
            proc.forgetCabinetIr();
        else
            EXPECT_TRUE (proc.loadCabinetIr (files[round % 2]).wasOk());
        // Round 10 has just loaded a.wav, so `withResponse` holds it.
        if (round == 10)
            proc.getStateInformation (withResponse);
        // Restores begin at round 14, since rounds 0 and 7 come before the block is saved. From
        // then on a restore lands on every seventh round, between loads and forgets.
        if (round % 7 == 0 && withResponse.getSize() > 0)
            proc.setStateInformation (withResponse.getData(), (int) withResponse.getSize());
        (void) proc.gateReductionDb.load();
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }

    stop = true;
    automation.join();
    audio.join();
    // The folder is removed only after both threads have been joined.
    folder.deleteRecursively();

    EXPECT_FALSE (badSample.load());
    EXPECT_GT (blocks.load(), 100);
}
