#include "dsp/NoteName.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST (NoteName, NearestNoteOctaveAndCents)
{
    struct Case
    {
        float hz;
        int number;
        const char* name;
        int octave;
        float cents;
    };
    const Case cases[] = {
        { 55.0f, 33, "A", 1, 0.0f },
        { 110.0f, 45, "A", 2, 0.0f },
        { 41.2f, 28, "E", 1, -0.145f },   // low E
        { 30.87f, 23, "B", 0, 0.129f },   // low B
        { 261.63f, 60, "C", 4, 0.029f },  // middle C
        { 452.0f, 69, "A", 4, 46.583f },  // sharp, still nearest to A
        { 427.0f, 68, "G#", 4, 48.079f }, // rounds up to the G# below A
        { 5.0f, -9, "D#", -1, 48.682f },  // below note 0: name wraps into the table, octave truncates
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz");
        const auto note = vxb::noteFromHz (c.hz);
        EXPECT_EQ (note.number, c.number);
        EXPECT_EQ (std::string (note.name), c.name);
        EXPECT_EQ (note.octave, c.octave);
        EXPECT_NEAR (note.cents, c.cents, 0.05f);
    }
}

TEST (NoteName, NoNoteForNonsenseFrequencies)
{
    for (const float hz : { 0.0f, -110.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        const auto note = vxb::noteFromHz (hz);
        EXPECT_EQ (std::string (note.name), "") << hz;
        EXPECT_EQ (note.cents, 0.0f) << hz;
    }
}

// The same notes against another A4: every name and cents value moves with it.
TEST (NoteName, ReadAgainstAnotherReferencePitch)
{
    struct Case
    {
        float hz, reference;
        const char* name;
        int octave;
        float cents; // 1200 log2 (hz / (reference 2^((note - 69) / 12)))
    };
    const Case cases[] = {
        { 442.0f, 442.0f, "A", 4, 0.0f },
        { 442.0f, 440.0f, "A", 4, 7.851f },
        { 440.0f, 442.0f, "A", 4, -7.851f },
        { 54.0f, 432.0f, "A", 1, 0.0f },   // A1 at A4 = 432
        { 41.2f, 415.0f, "F", 1, 1.126f }, // low E reads as F a semitone down
        { 466.16f, 466.0f, "A", 4, 0.594f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz at A4 = " << c.reference);
        const auto note = vxb::noteFromHz (c.hz, c.reference);
        EXPECT_EQ (std::string (note.name), c.name);
        EXPECT_EQ (note.octave, c.octave);
        EXPECT_NEAR (note.cents, c.cents, 0.01f);
    }
    EXPECT_EQ (std::string (vxb::noteFromHz (440.0f, 0.0f).name), "") << "no reference, no note";
}
