/*
 * Converts a frequency to the nearest equal-tempered note, with the octave and the cents of error.
 */
#include "dsp/NoteName.h"

#include <cmath>

namespace vxb
{
namespace
{
constexpr float kReferenceNote = 69.0f; // A4
constexpr int kNotesPerOctave = 12;
constexpr const char* kNoteNames[kNotesPerOctave] = { "C", "C#", "D", "D#", "E", "F",
                                                      "F#", "G", "G#", "A", "A#", "B" };
} // namespace

Note noteFromHz (float hz, float referenceHz) noexcept
{
    if (! (hz > 0.0f && std::isfinite (hz) && referenceHz > 0.0f && std::isfinite (referenceHz)))
        return {};

    // Example: 445 Hz against 440 gives 12·log2(1.01136) + 69 ≈ 69.196, which rounds to A4 at
    // +19.6 cents.
    const float exact = 12.0f * std::log2 (hz / referenceHz) + kReferenceNote;

    Note note;
    note.number = static_cast<int> (std::lroundf (exact));
    // The double modulo keeps the index in 0..11 for negative numbers; -1 maps to 11, which is B.
    note.name = kNoteNames[((note.number % kNotesPerOctave) + kNotesPerOctave) % kNotesPerOctave];
    note.octave = note.number / kNotesPerOctave - 1;
    note.cents = (exact - static_cast<float> (note.number)) * 100.0f;
    return note;
}
} // namespace vxb
