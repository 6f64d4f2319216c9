#pragma once

namespace vxb
{
// The nearest equal-tempered note to a frequency (A4 = 440 Hz, middle C = C4 = note 60).
struct Note
{
    int number = 0;        // MIDI note number
    const char* name = ""; // "C" .. "B"; empty when the frequency has no note
    int octave = 0;
    float cents = 0.0f; // distance from the note, -50 .. +50
};

// A frequency that is not a positive finite number gives the empty Note.
Note noteFromHz (float hz) noexcept;
} // namespace vxb
