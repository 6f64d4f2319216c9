/*
 * Pixel tests for the knob drawing of VextromLookAndFeel, plus a check that pins the juce::Random
 * sequence for fixed seeds. The Knob fixture builds a 150 x 150 rotary slider with its own
 * look-and-feel, and draw takes a snapshot of it. Properties set on the slider under kFlatId,
 * kBipolarId, kAccentId, kScaleId, kBodyId, kWornId, kSeedId and kBarId pick the drawing style.
 * Each test then counts reddish pixels, compares whole images with samePixels, probes single
 * pixels or reads the slider layout, and the ThemeGuard fixture lets tests change gLightMode.
 */
#include "gui/GuiTestSupport.h"

#include "gui/lookandfeel/KnobProperties.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

namespace
{
// Start and end of the rotary sweep, 1.25 pi to 2.75 pi, a sweep of 1.5 pi; the probe in the
// bipolar test is also placed from kStart.
constexpr float kStart = 1.25f * juce::MathConstants<float>::pi;
constexpr float kEnd = 2.75f * juce::MathConstants<float>::pi;
// Pure red accent for flat knobs, so countReddish and isRed can pick the value arc out of the rest
// of the knob.
const juce::Colour kRed { 0xffff0000u };

// A knob as the pedal sets one up, without a value box so the knob fills the component.
struct Knob
{
    // The range has interval 0, so values are continuous, and the value is set without
    // notification so setting it up fires nothing.
    Knob (double min, double max, double value)
    {
        slider.setLookAndFeel (&lf);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRotaryParameters (kStart, kEnd, true);
        slider.setRange (min, max, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (150, 150);
    }

    // Detaches the look-and-feel from the slider before the members are destroyed.
    ~Knob() { slider.setLookAndFeel (nullptr); }

    juce::NamedValueSet& props() { return slider.getProperties(); }
    juce::Image draw() { return guitest::snapshot (slider); }

    VextromLookAndFeel lf;
    juce::Slider slider;
};

// Counts pixels that are visibly opaque (alpha above 60) and strongly red, with red above three
// times green plus 10; for example (255, 0, 0) passes since 255 > 30, while grey (128, 128, 128)
// fails since 128 < 414.
int countReddish (const juce::Image& image)
{
    int n = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            n += (c.getAlpha() > 60 && c.getRed() > 3 * (c.getGreen() + 10)) ? 1 : 0;
        }

    return n;
}

// Makes the knob flat with the red accent, which is stored as an int64 holding the ARGB value.
void makeFlat (Knob& k, bool bipolar)
{
    k.props().set (kFlatId, true);
    k.props().set (kBipolarId, bipolar);
    k.props().set (kAccentId, (juce::int64) kRed.getARGB());
}

// Gives the knob an eleven-mark scale, a body colour, the worn flag and a seed; knobs that must
// draw differently are given different seeds.
void makeWornGrind (Knob& k, int seed)
{
    k.props().set (kScaleId, "0,1,2,3,4,5,6,7,8,9,10");
    k.props().set (kBodyId, (juce::int64) 0xff3c0b0c);
    k.props().set (kWornId, true);
    k.props().set (kSeedId, seed);
}
} // namespace

// Fixes the output of juce::Random for fixed seeds, so a change in the sequence fails here as well
// as showing up as moved wear in the knob images.
TEST (JuceRandom, SequenceIsTheUnscrambled48BitGenerator)
{
    // Worked out with a separate 48-bit LCG (x * 0x5DEECE66D + 0xB mod 2^48, bits 16..47).
    juce::Random r (12345);
    EXPECT_FLOAT_EQ (r.nextFloat(), 0.10588157f);
    EXPECT_FLOAT_EQ (r.nextFloat(), 0.79825974f);
    EXPECT_FALSE (r.nextBool());
    EXPECT_FALSE (r.nextBool());
    EXPECT_FALSE (r.nextBool());
    EXPECT_EQ (r.nextInt (100), 99);
    EXPECT_EQ (r.nextInt (7), 5);

    juce::Random negative (-7); // sign-extended seed
    EXPECT_FLOAT_EQ (negative.nextFloat(), 0.99937296f);
    EXPECT_TRUE (negative.nextBool());
    EXPECT_EQ (negative.nextInt (1000), 228);
}

using KnobDrawing = guitest::ThemeGuard;

// The flat arc runs from the resting point to the value, the range start when unipolar and zero
// when bipolar. A knob at its rest shows no red, while a bipolar knob halfway down from zero, -12
// in -24 to 24, shows more than 50 red pixels.
TEST_F (KnobDrawing, FlatKnobDrawsNoValueArcAtItsRestingPoint)
{
    Knob atStart (0, 10, 0);
    makeFlat (atStart, false);
    EXPECT_EQ (countReddish (atStart.draw()), 0);

    Knob bipolarAtZero (-24, 24, 0);
    makeFlat (bipolarAtZero, true);
    EXPECT_EQ (countReddish (bipolarAtZero.draw()), 0);

    Knob bipolarOffZero (-24, 24, -12);
    makeFlat (bipolarOffZero, true);
    EXPECT_GT (countReddish (bipolarOffZero.draw()), 50);
}

TEST_F (KnobDrawing, BipolarArcStartsAtZeroOnlyWhenTheRangeStraddlesIt)
{
    // Near the start of travel: covered by an arc that starts there, not by one from 0.
    const float r = 75.0f - 4.5f, a = kStart + 0.1f;
    // Probe point 0.1 radian past the start angle and 4.5 inside the 75 radius, with the angle
    // measured clockwise from twelve o'clock: x = centre + r sin a, y = centre - r cos a.
    const int px = (int) std::floor (75.0f + r * std::sin (a)), py = (int) std::floor (75.0f - r * std::cos (a));
    auto isRed = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 80; };

    // 0 to 10 does not straddle zero, so even with the bipolar flag the arc starts at the range
    // start and covers the probe.
    Knob positiveRange (0, 10, 5);
    makeFlat (positiveRange, true);
    EXPECT_TRUE (isRed (positiveRange.draw().getPixelAt (px, py)));

    // -10 to 10 straddles zero, so the arc runs from zero at mid-travel up to 5 and leaves the
    // probe near the start uncovered.
    Knob straddling (-10, 10, 5);
    makeFlat (straddling, true);
    EXPECT_FALSE (isRed (straddling.draw().getPixelAt (px, py)));
}

TEST_F (KnobDrawing, SameWearSeedGivesIdenticalPixelsAndAnotherSeedMovesTheWear)
{
    // Runs once for each kBarId value, so both knob styles are checked with wear.
    for (bool barTop : { false, true })
    {
        Knob first (0, 10, 6.5), again (0, 10, 6.5), other (0, 10, 6.5);
        makeWornGrind (first, 4242);
        makeWornGrind (again, 4242);
        makeWornGrind (other, 4243);

        for (auto* k : { &first, &again, &other })
            k->props().set (kBarId, barTop);

        const auto image = first.draw();
        // The same knob drawn twice must match, so nothing in the wear changes between paints.
        EXPECT_TRUE (guitest::samePixels (image, first.draw())) << "barTop " << barTop;
        EXPECT_TRUE (guitest::samePixels (image, again.draw())) << "barTop " << barTop;
        EXPECT_FALSE (guitest::samePixels (image, other.draw())) << "barTop " << barTop;
    }
}

TEST_F (KnobDrawing, EmptyScaleLeavesRoomForALargerBody)
{
    // 150 wide: with a scale the margin is 10.5 + 9, body radius 52.5; without, 2 and 70.
    Knob withScale (0, 10, 5), without (0, 10, 5);
    withScale.props().set (kScaleId, "0,1,2,3,4,5,6,7,8,9,10");

    // x = 75 + 63 falls between the two body radii, so it is opaque only on the knob without a
    // scale.
    EXPECT_EQ (without.draw().getPixelAt (75 + 63, 75).getAlpha(), 255);
    EXPECT_LT (withScale.draw().getPixelAt (75 + 63, 75).getAlpha(), 40);
}

TEST_F (KnobDrawing, OnlyFlatKnobsChangeWithTheTheme)
{
    Knob barTop (0, 10, 3), skirted (0, 10, 3), flat (0, 10, 3);
    barTop.props().set (kBarId, true);
    makeWornGrind (skirted, 77);
    makeFlat (flat, false);

    // All three images are taken in the dark theme before gLightMode is switched on.
    const auto barDark = barTop.draw(), skirtDark = skirted.draw(), flatDark = flat.draw();
    gLightMode = true;
    EXPECT_TRUE (guitest::samePixels (barDark, barTop.draw()));
    EXPECT_TRUE (guitest::samePixels (skirtDark, skirted.draw()));
    // Only the flat knob's pixels depend on the theme; the other two must redraw identically.
    EXPECT_FALSE (guitest::samePixels (flatDark, flat.draw()));
}

TEST_F (KnobDrawing, FillUnderTextStretchesTheKnobOverItsValueBox)
{
    Knob k (0, 10, 5);
    k.slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
    k.slider.setSize (150, 170);

    // Without the property, the 18-high box below the knob takes its height out of the 170-high
    // slider bounds.
    EXPECT_EQ (k.lf.getSliderLayout (k.slider).sliderBounds.getHeight(), 170 - 18);
    // With fillUnderText the knob gets the whole component and the text box keeps its 18 height,
    // so the two overlap.
    k.props().set ("fillUnderText", true);
    const auto layout = k.lf.getSliderLayout (k.slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 150, 170));
    EXPECT_EQ (layout.textBoxBounds.getHeight(), 18);
}
