#pragma once

// A noise gate for the bass at the chain's input: it opens on the first sample at or above the
// threshold, so a note's attack passes whole; it starts to close only once the signal has stayed
// under the close level (kHysteresisDb below the threshold) for kHoldSeconds, and then fades at
// kReleaseDbPerSecond, so the end of a note's decay fades out instead of being cut off. One
// detector serves both channels (the larger absolute sample), like the compressor's.
//
// Why these figures: the lowest string of a five-string bass (B0, 30.9 Hz) has 16 ms between the
// peaks of its two half-waves and a detuned one a little more, so 50 ms of hold never closes
// between two peaks of a note that still sounds. 300 dB per second takes the gain down 30 dB in
// 100 ms and to nothing in a third of a second, about how fast a muted string stops: the last
// of a decay fades rather than clicks, and the hum is gone by the next note. 3 dB of hysteresis
// keeps a note decaying through the threshold from opening the gate again on its next peak.
namespace vxb
{
class NoiseGate
{
public:
    static constexpr double kHoldSeconds = 0.05;
    static constexpr double kReleaseDbPerSecond = 300.0;
    static constexpr float kHysteresisDb = 3.0f;
    static constexpr float kShutGain = 1.0e-5f; // -100 dB: below it the gain is 0

    // The hold and release at this rate; the gate starts open.
    void prepare (double sampleRate) noexcept;
    // Open, with no hold running.
    void reset() noexcept;

    // The open level in dBFS (the close level is kHysteresisDb below it).
    void setThresholdDb (float thresholdDb) noexcept;

    // Gates a run in place: ch1 may be null (one channel, or both sides alike). Returns the
    // smallest gain applied in the run (1: open throughout).
    float process (float* ch0, float* ch1, int numSamples) noexcept;

    float gain() const noexcept { return currentGain; }
    bool isOpen() const noexcept { return open; }

private:
    float openLevel = 0.0f, closeLevel = 0.0f;
    float releaseFactor = 1.0f; // per sample
    int holdSamples = 0;
    int holdLeft = 0;
    bool open = true;
    float currentGain = 1.0f;
};
} // namespace vxb
