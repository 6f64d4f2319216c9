/*
 * Tests that the processor's audio callback never allocates or frees heap memory. The first two
 * tests check the counter itself. One shows that it sees every form of operator new and operator
 * delete, plus malloc where supported. The other shows that it counts only the thread that owns
 * it. The processor tests change parameters, layouts and cabinet responses before each block. They
 * then wrap only the processBlock call in a ScopedAllocationCount, so setup may allocate freely
 * while the callback must not.
 */
#include "processor/PluginProcessor.h"

#include "processor/CabinetIrTestSupport.h"
#include "processor/ProcessorAudioTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

using gravelo::test::ScopedAllocationCount;
using namespace gravelo::test::audio;

// Six heap uses are counted: plain new, array new, nothrow new, aligned new, aligned nothrow array
// new, and the vector's growth on its first push_back. Each is freed before the counts are read.
TEST (AllocationCounter, SeesEveryKindOfHeapUseOnItsOwnThread)
{
    // volatile keeps the compiler from pairing and removing the new/delete calls.
    void* volatile sink = nullptr;
    std::size_t afterNew = 0, releasedAfterNew = 0, afterMalloc = 0, releasedAfterMalloc = 0;
    {
        ScopedAllocationCount count;
        sink = new int (3);
        delete static_cast<int*> (sink);
        sink = new float[16];
        delete[] static_cast<float*> (sink);
        sink = new (std::nothrow) double (1.0);
        delete static_cast<double*> (sink);
        sink = ::operator new (64, std::align_val_t (64));
        ::operator delete (sink, std::align_val_t (64));
        sink = ::operator new[] (128, std::align_val_t (32), std::nothrow);
        ::operator delete[] (sink, std::align_val_t (32));
        {
            // The vector allocates once on push_back and frees that memory when the scope closes,
            // before the counts are read.
            std::vector<int> grows;
            grows.push_back (1);
        }
        afterNew = count.allocations();
        releasedAfterNew = count.deallocations();

        // malloc and free count only when watchesMalloc() reports that the C allocator is hooked,
        // which makes the totals 7 instead of 6.
        sink = std::malloc (32);
        std::free (sink);
        afterMalloc = count.allocations();
        releasedAfterMalloc = count.deallocations();
    }
    EXPECT_EQ (afterNew, 6u);
    EXPECT_EQ (releasedAfterNew, 6u);
    const std::size_t cAllocator = gravelo::test::watchesMalloc() ? 1u : 0u;
    EXPECT_EQ (afterMalloc, 6u + cAllocator);
    EXPECT_EQ (releasedAfterMalloc, 6u + cAllocator);
}

TEST (AllocationCounter, IgnoresOtherThreads)
{
    // Handshake: 0 holds the other thread, 1 releases it once the counter exists, and 2 marks its
    // new and delete as done. Its allocation therefore happens entirely inside the counter's
    // lifetime.
    std::atomic<int> stage { 0 };
    std::thread other ([&stage] {
        while (stage.load() == 0)
            std::this_thread::yield();
        delete new int (4);
        stage = 2;
    });

    std::size_t seen = 0;
    {
        ScopedAllocationCount count;
        stage = 1;
        while (stage.load() != 2)
            std::this_thread::yield();
        // The count is read inside the scope, after the other thread's allocation; zero proves
        // that the counter is per thread.
        seen = count.allocations();
    }
    other.join();
    EXPECT_EQ (seen, 0u);
}

TEST (ProcessorAudio, ProcessBlockNeverTouchesTheHeap)
{
    // Every mode and every host block size from 1 to 4096 samples, with knob moves, switch
    // flips and grind restarts between the blocks (outside the counted region).
    const int blockSizes[] = { 1, 2, 3, 5, 15, 16, 17, 31, 32, 33, 63, 64, 100, 127, 128, 255, 256, 511, 512, 1000, 1024, 2047, 2048, 4095, 4096 };

    struct Mode
    {
        const char* name;
        int numIn, numOut;
        bool bypassed, tunerOn, tunerMutes;
    };
    const Mode modes[] = {
        { "plain, mono in", 1, 2, false, false, true },
        { "plain, stereo", 2, 2, false, false, true },
        { "mono out", 1, 1, false, false, true },
        { "bypassed", 1, 2, true, false, true },
        { "bypassed with tuner", 1, 2, true, true, true },
        { "tuner muting", 1, 2, false, true, true },
        { "tuner listening", 2, 2, false, true, false },
    };

    // One stereo signal of 4096 samples covers the largest block; each block copies its first size
    // samples.
    const auto signal = bassSignal (2, 4096, 48000, 0.9f);
    juce::MidiBuffer midi;

    for (const auto& mode : modes)
    {
        VextromBassProcessor proc;
        setLayout (proc, mode.numIn, mode.numOut);
        proc.prepareToPlay (48000, 4096);
        proc.bypassed = mode.bypassed;
        proc.tunerOn = mode.tunerOn;
        proc.tunerMutes = mode.tunerMutes;

        // Allocated once at full size. Passing true as the last argument to setSize keeps later
        // resizes within this storage.
        juce::AudioBuffer<float> buffer (2, 4096);
        // step advances on every block, so the parameter patterns cycle; for example, grindOn is
        // on for steps 0 and 1 and off for steps 2 and 3.
        int step = 0;
        for (int size : blockSizes)
            for (int repeat = 0; repeat < 3; ++repeat, ++step)
            {
                // Knob moves start ramps; grindOn flips stop and restart the grind path.
                setParam (proc, "grindOn", step % 4 < 2 ? 1.0f : 0.0f);
                setParam (proc, "cab", step % 3 == 0 ? 1.0f : 0.0f);
                setParam (proc, "ampDrive", (float) (step % 11));
                setParam (proc, "comp", step % 5 == 0 ? 0.0f : 9.0f);
                setParam (proc, "output", step % 2 ? -24.0f : 6.0f);

                buffer.setSize (2, size, false, false, true);
                for (int ch = 0; ch < 2; ++ch)
                    buffer.copyFrom (ch, 0, signal, ch, 0, size);

                // The counter starts only after the parameter moves and the buffer setup, so it
                // sees processBlock alone.
                ScopedAllocationCount count;
                proc.processBlock (buffer, midi);
                const auto allocations = count.allocations(), releases = count.deallocations();
                // ASSERT ends the test at the first block that touches the heap, and the message
                // names the mode and block size.
                ASSERT_EQ (allocations, 0u) << mode.name << ", block of " << size;
                ASSERT_EQ (releases, 0u) << mode.name << ", block of " << size;
            }
    }
}

TEST (ProcessorAudio, HostBlocksLargerThanAnnouncedStillRunWithoutHeap)
{
    // The chain works in sub-blocks of at most 32 samples, so a host that exceeds the size
    // it announced (16 here) is served without growing anything.
    VextromBassProcessor proc;
    // Prepared for 16 samples, then given blocks of up to 1024.
    proc.prepareToPlay (44100, 16);
    const auto signal = bassSignal (2, 1024, 44100, 0.5f);
    juce::MidiBuffer midi;
    for (int size : { 16, 1, 32, 33, 1024 })
    {
        // The copy and the resize allocate here, before counting starts; keeping the content
        // leaves the bass signal in the trimmed buffer.
        juce::AudioBuffer<float> buffer (signal);
        buffer.setSize (2, size, true, false, true);
        ScopedAllocationCount count;
        proc.processBlock (buffer, midi);
        const auto allocations = count.allocations();
        EXPECT_EQ (allocations, 0u) << size;
        // The output is not silent, so the oversized blocks still produce sound.
        EXPECT_GT (buffer.getMagnitude (0, size), 0.0f) << size;
    }
}

// The gate, the clean blend and a second-long cabinet response, mono and stereo, taken over,
// crossfaded, swapped and forgotten between the blocks: the handover and the convolution run
// inside the counted processBlock calls, the building and freeing outside them.
TEST (ProcessorAudio, TheGateBlendAndCabinetResponsesNeverTouchTheHeap)
{
    using namespace gravelo::test::cabinet;
    const auto folder = testsupport::uniqueTempFolder ("gravelo-realtime");
    ASSERT_TRUE (folder.createDirectory());
    const auto mono = folder.getChildFile ("mono.wav"), stereo = folder.getChildFile ("stereo.wav");
    // Mono response: 48,000 samples at 48 kHz, which is one second, with taps at the start, at
    // sample 3000 and at the last sample.
    ASSERT_TRUE (writeAudio (mono, taps (1, 48000, { { 0, 0.8f }, { 3000, 0.1f }, { 47999, 0.01f } }), 48000));
    // Stereo response: 30,000 samples at a different rate from the session (44.1 kHz against 48
    // kHz).
    ASSERT_TRUE (writeAudio (stereo, taps (2, 30000, { { 0, 0.8f }, { 29999, 0.02f } }, true), 44100));

    const int blockSizes[] = { 1, 3, 31, 32, 33, 100, 256, 1000, 2048, 4096 };
    const auto signal = bassSignal (2, 4096, 48000, 0.9f);
    juce::MidiBuffer midi;
    for (int numIn : { 1, 2 })
    {
        VextromBassProcessor proc;
        setLayout (proc, numIn, 2);
        setParam (proc, "cab", 1.0f);
        // Loaded before prepareToPlay, so the response is already in place when the processor is
        // prepared.
        ASSERT_TRUE (proc.loadCabinetIr (mono).wasOk());
        proc.prepareToPlay (48000, 4096);

        juce::AudioBuffer<float> buffer (2, 4096);
        int step = 0;
        // Four passes over ten sizes give 40 blocks, and step runs from 1 to 40.
        for (int repeat = 0; repeat < 4; ++repeat)
            for (int size : blockSizes)
            {
                ++step;
                setParam (proc, "gate", step % 3 == 0 ? -80.0f : -30.0f);
                setParam (proc, "blend", (float) (step % 4) * 30.0f);
                setParam (proc, "cab", step % 5 == 0 ? 0.0f : 1.0f);
                // Steps 1, 9, 17, 25 and 33 load the stereo file; steps 5, 13, 21, 29 and 37 load
                // the mono one.
                if (step % 4 == 1)
                {
                    ASSERT_TRUE (proc.loadCabinetIr (step % 8 == 1 ? stereo : mono).wasOk());
                }
                // Steps 7, 14, 21, 28 and 35 drop the response. Step 21 first loads one and then
                // drops it before the block runs.
                if (step % 7 == 0)
                    proc.forgetCabinetIr();

                buffer.setSize (2, size, false, false, true);
                for (int ch = 0; ch < 2; ++ch)
                    buffer.copyFrom (ch, 0, signal, ch, 0, size);

                // Only the handover and convolution inside processBlock are counted; loading and
                // forgetting happened above.
                ScopedAllocationCount count;
                proc.processBlock (buffer, midi);
                const auto allocations = count.allocations(), releases = count.deallocations();
                ASSERT_EQ (allocations, 0u) << numIn << " in, block of " << size << ", step " << step;
                ASSERT_EQ (releases, 0u) << numIn << " in, block of " << size << ", step " << step;
            }
    }
    folder.deleteRecursively();
}
