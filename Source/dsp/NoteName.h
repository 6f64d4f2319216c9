#pragma once

namespace vxb
{
// The pitch of A4 the tuner reads notes against: bands tune to 440 Hz, and some to 442 or 432.
inline constexpr float kDefaultReferenceHz = 440.0f;
inline constexpr float kMinReferenceHz = 415.0f;
inline constexpr float kMaxReferenceHz = 466.0f;

// The nearest equal-tempered note to a frequency (middle C = C4 = note 60), A4 at referenceHz.
struct Note
{
    int number = 0;        // MIDI note number
    const char* name = ""; // "C" .. "B"; empty when the frequency has no note
    int octave = 0;
    float cents = 0.0f; // distance from the note, -50 .. +50
};

// A frequency that is not a positive finite number gives the empty Note; so does a reference
// that is not one.
Note noteFromHz (float hz, float referenceHz = kDefaultReferenceHz) noexcept;
} // namespace vxb
