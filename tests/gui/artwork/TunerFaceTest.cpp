#include "gui/artwork/TunerFace.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/GuiTestSupport.h"
#include "gui/artwork/TunerFaceText.h"

#include <cmath>
#include <limits>
#include <map>

namespace
{
using artwork::TunerFaceState;

// In a 540 x 400 area at the origin the read-out block is (40, 55, 460, 290): the meter is 460
// wide from x 40, its arrows 40 wide at each end and 41 bars of 380 / 41 pixels between them,
// centred on y 275.
const juce::Rectangle<int> kArea { 0, 0, 540, 400 };
constexpr float kCellW = 380.0f / 41.0f;
constexpr int kMeterY = 275;
constexpr float kBarsX = 80.0f;

const juce::Colour kSlot { 0xff0b0c0eu };
const juce::Colour kUnlitArrow { 0xff4a4d55u };

juce::Image paintFace (const TunerFaceState& s)
{
    return guitest::drawInto (kArea.getWidth(), kArea.getHeight(),
                              [&] (juce::Graphics& g) { artwork::paintTunerFace (g, kArea, s); });
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Text drawn on the transparent ground: its solid pixels carry the text colour, and the
// strongest alpha is the colour's own.
struct Ink
{
    int solid = 0;
    int off = 0; // solid pixels of another colour
    int maxAlpha = 0;
};

Ink inkIn (const juce::Image& image, juce::Rectangle<int> r, juce::Colour colour)
{
    Ink ink;
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            ink.maxAlpha = std::max (ink.maxAlpha, (int) c.getAlpha());
            if (c.getAlpha() >= 0xa0)
            {
                ++ink.solid;
                ink.off += near (c.withAlpha (colour.getAlpha()), colour, 3) ? 0 : 1;
            }
        }
    return ink;
}

juce::Colour blend (juce::Colour under, juce::Colour over, int alpha)
{
    auto mix = [&] (int u, int o) { return (juce::uint8) std::lround (u + (o - u) * alpha / 255.0); };
    return juce::Colour (mix (under.getRed(), over.getRed()), mix (under.getGreen(), over.getGreen()),
                         mix (under.getBlue(), over.getBlue()), (juce::uint8) 255);
}

juce::Colour unlitBar (int i)
{
    return juce::Colour (i == 20 ? 0xff3d6a5cu : (i % 5 == 0 ? 0xff50545cu : 0xff363940u));
}

struct FaceCase
{
    const char* name;
    TunerFaceState state;
    juce::Colour note;
    std::map<int, juce::Colour> litBars;
    bool leftLit, rightLit;
};
} // namespace

using TunerFace = guitest::ThemeGuard;

TEST_F (TunerFace, NoteArrowsAndBarsShowTheReading)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FaceCase cases[] = {
        // Idle: the values of the last note are still there but must not show.
        { "idle", { false, "A", 1, 53.0f, -10.0f }, Colours_::faint, {}, false, false },
        { "2 cents sharp", { true, "E", 1, 41.25f, 2.0f }, Colours_::good, { { 20, Colours_::good }, { 21, Colours_::good } }, false, false },
        { "10 cents flat", { true, "A", 1, 54.68f, -10.0f }, Colours_::text, { { 16, Colours_::comp } }, true, false },
        { "30 cents sharp", { true, "D", 2, 74.71f, 30.0f }, Colours_::text, { { 32, Colours_::grind } }, false, true },
        // 3 cents is no longer in tune: (47 / 100) 40 = 18.8 rounds to 19, the centre stays dark.
        { "3 cents flat", { true, "G", 1, 48.91f, -3.0f }, Colours_::text, { { 19, Colours_::comp } }, true, false },
        { "beyond the scale", { true, "B", 0, 32.4f, 80.0f }, Colours_::text, { { 40, Colours_::grind } }, false, true },
        { "not a number", { true, "E", 1, 41.2f, nan }, Colours_::faint, {}, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = paintFace (c.state);

        // Note name (or dash) and octave above the slot, both in the note's colour.
        const auto noteInk = inkIn (image, { 40, 55, 460, 185 }, c.note);
        EXPECT_GT (noteInk.solid, 100);
        EXPECT_EQ (noteInk.off, 0);

        const juce::Colour arrowLit = Colours_::comp;
        EXPECT_EQ (image.getPixelAt (63, kMeterY), c.leftLit ? arrowLit : kUnlitArrow);
        EXPECT_EQ (image.getPixelAt (476, kMeterY), c.rightLit ? arrowLit : kUnlitArrow);

        for (int i = 0; i < 41; ++i)
        {
            const int centre = (int) std::floor (kBarsX + ((float) i + 0.5f) * kCellW);
            const auto lit = c.litBars.find (i);
            const bool isLit = lit != c.litBars.end();
            EXPECT_EQ (image.getPixelAt (centre, kMeterY), isLit ? lit->second : unlitBar (i)) << "bar " << i;

            // A lit bar glows into the gap to its right (where the next bar is dark).
            if (isLit && c.litBars.count (i + 1) == 0)
            {
                const int gap = (int) std::floor (kBarsX + ((float) i + 0.8f) * kCellW) + 1;
                EXPECT_TRUE (near (image.getPixelAt (gap, kMeterY), blend (kSlot, lit->second, 0x40), 2)) << "glow " << i;
            }
        }

        // The line below: dim prompt, or the reading in text colour at alpha 0xd9.
        const bool holding = ! c.litBars.empty();
        const auto lineInk = inkIn (image, { 40, 310, 460, 35 }, holding ? Colours_::text : Colours_::dim);
        EXPECT_GT (lineInk.solid, 20);
        EXPECT_EQ (lineInk.off, 0);
        EXPECT_NEAR (lineInk.maxAlpha, holding ? 0xd9 : 0xff, 1);
    }
}

TEST_F (TunerFace, OctaveFollowsTheNoteOnlyWhileHolding)
{
    TunerFaceState s { true, "F#", 1, 46.25f, -1.0f };
    const float tw = Fonts::bold (150.0f).getStringWidthFloat ("F#");
    const juce::Rectangle<int> octaveBox { (int) (40 + 230 + 0.5f * tw + 4), 55 + 115, 60, 40 };
    const auto right = octaveBox.withLeft (octaveBox.getX() - 2).withRight (540);

    const auto ink = inkIn (paintFace (s), right, Colours_::good.withAlpha ((juce::uint8) 0xb2));
    EXPECT_GT (ink.solid, 20);
    EXPECT_EQ (ink.off, 0);
    EXPECT_NEAR (ink.maxAlpha, 0xb2, 1);

    s.holding = false;
    EXPECT_EQ (inkIn (paintFace (s), right, Colours_::faint).maxAlpha, 0);
}

TEST (TunerReadoutText, FrequencyAndSignedCentsWhileHolding)
{
    struct Case
    {
        TunerFaceState state;
        const char* text;
    };
    const Case cases[] = {
        { { true, "E", 1, 41.2f, 1.5f }, "41.20 Hz   +1.5 cents" },
        { { true, "A", 1, 55.0f, 0.0f }, "55.00 Hz   +0.0 cents" },
        { { true, "A", 1, 55.0f, -0.0f }, "55.00 Hz   +0.0 cents" },
        { { true, "B", 0, 30.87f, -12.34f }, "30.87 Hz   -12.3 cents" },
        { { true, "C", 4, 261.6256f, 49.96f }, "261.63 Hz   +50.0 cents" },
        { { false, "E", 1, 41.2f, 1.5f }, "Play a single open string" },
        { { true, "E", 1, std::numeric_limits<float>::infinity(), 1.5f }, "Play a single open string" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (artwork::tunerReadoutText (c.state), juce::String (c.text));
}

// The view repaints only what tunerFaceChanges names: every pixel that differs between two
// readings must lie inside it, at the window's scale too, and a reading that only moves the
// lit bar or the numbers names a small part of the face.
TEST_F (TunerFace, ChangesCoverEveryPixelThatDiffersAndLittleMore)
{
    struct Case
    {
        const char* name;
        TunerFaceState before, after;
        int maxArea; // view units squared; 0: no limit
    };
    const Case cases[] = {
        { "the numbers only", { true, "E", 1, 41.20f, 1.5f }, { true, "E", 1, 41.23f, 1.6f }, 200 * 44 },
        { "the lit bar moves", { true, "A", 1, 54.68f, -10.0f }, { true, "A", 1, 54.60f, -12.5f }, 2 * 20 * 54 + 200 * 44 },
        { "amber to red on the next bar", { true, "A", 1, 54.0f, -14.0f }, { true, "A", 1, 53.9f, -16.5f }, 2 * 20 * 54 + 200 * 44 },
        { "into tune", { true, "E", 1, 41.1f, -4.0f }, { true, "E", 1, 41.2f, 1.0f }, 0 },
        { "another note", { true, "E", 1, 41.2f, 1.0f }, { true, "F", 1, 43.6f, 1.0f }, 0 },
        { "a note appears", { false, "E", 1, 41.2f, 1.0f }, { true, "E", 1, 41.2f, 1.0f }, 0 },
        { "the note goes", { true, "D", 2, 74.71f, 30.0f }, { false, "D", 2, 74.71f, 30.0f }, 0 },
        { "nothing", { true, "E", 1, 41.2f, 1.0f }, { true, "E", 1, 41.2f, 1.0f }, 0 },
    };

    for (const float scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at scale " + juce::String (scale));
            const auto changed = artwork::tunerFaceChanges (kArea, c.before, c.after);
            const auto paintAt = [&] (const TunerFaceState& s) {
                return guitest::drawInto ((int) (kArea.getWidth() * scale), (int) (kArea.getHeight() * scale), [&] (juce::Graphics& g) {
                    g.addTransform (juce::AffineTransform::scale (scale));
                    artwork::paintTunerFace (g, kArea, s);
                });
            };
            const auto before = paintAt (c.before), after = paintAt (c.after);

            int outside = 0, differing = 0;
            for (int y = 0; y < before.getHeight(); ++y)
                for (int x = 0; x < before.getWidth(); ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                    {
                        ++differing;
                        outside += changed.containsPoint ((int) ((float) x / scale), (int) ((float) y / scale)) ? 0 : 1;
                    }
            EXPECT_EQ (outside, 0) << "of " << differing << " differing pixels";
            if (differing == 0)
            {
                EXPECT_TRUE (changed.isEmpty());
            }

            int area = 0;
            for (const auto& r : changed)
                area += r.getWidth() * r.getHeight();
            if (c.maxArea > 0)
            {
                EXPECT_LE (area, c.maxArea);
            }
        }
}
