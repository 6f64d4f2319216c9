/*
 * Pins the view's layout to exact pixels: every rectangle at the design size, the grind switch
 * placed from the measured width of its title, the top-band cells at narrower widths, the room
 * freed by a hidden settings button, what the tuner hides, and the cached pedal image kept across
 * a second layout. The expected rectangles are written out by hand, so any change to the layout
 * arithmetic must update these rows as well.
 */
#include "ViewTestSupport.h"

namespace
{
using Rect = juce::Rectangle<int>;

// "GRIND" in Jost Bold: 3308 units of advance in the font's hmtx table, scaled by
// height / (ascender 1070 + descender 375).
constexpr float kGrindTitleWidth = 3308.0f * 15.0f / 1445.0f; // 34.34

// JUCE's intersects needs a shared area, so cells that only touch along an edge do not count as
// overlapping.
bool overlaps (Rect a, Rect b) { return a.intersects (b); }
} // namespace

using ViewLayout = viewtest::ViewTest;

TEST_F (ViewLayout, EveryRectangleAtTheDesignSize)
{
    auto& v = makeView();

    const struct
    {
        const char* what;
        Rect actual, expected;
    } rows[] = {
        { "dragArea", v.dragArea, { 0, 0, 690, 142 } },
        { "inMeter", v.inMeter.getBounds(), { 14, 46, 12, 66 } },
        { "outMeter", v.outMeter.getBounds(), { 664, 46, 12, 66 } },
        { "inputCell", v.inputCell, { 34, 26, 84, 102 } },
        { "compCell", v.compCell, { 138, 26, 124, 102 } },
        { "outputCell", v.outputCell, { 572, 26, 84, 102 } },
        { "centreCell", v.centreCell, { 282, 26, 270, 102 } },
        { "input label", v.inputKnob.label.getBounds(), { 34, 24, 84, 18 } },
        { "input slider", v.inputKnob.slider.getBounds(), { 31, 46, 90, 84 } },
        { "comp label", v.compKnob.label.getBounds(), { 138, 24, 90, 18 } },
        { "comp slider", v.compKnob.slider.getBounds(), { 138, 46, 90, 84 } },
        { "output label", v.outputKnob.label.getBounds(), { 572, 24, 84, 18 } },
        { "output slider", v.outputKnob.slider.getBounds(), { 569, 46, 90, 84 } },
        { "grCaption", v.grCaption.getBounds(), { 228, 24, 34, 18 } },
        { "grMeter", v.grMeter.getBounds(), { 239, 46, 12, 66 } },
        { "grValue", v.grValue.getBounds(), { 228, 112, 34, 18 } },
        { "prevButton", v.prevButton.getBounds(), { 283, 44, 30, 30 } },
        { "presetBox", v.presetBox.getBounds(), { 321, 44, 192, 30 } },
        { "nextButton", v.nextButton.getBounds(), { 521, 44, 30, 30 } },
        { "tunerButton", v.tunerButton.getBounds(), { 283, 82, 76, 28 } },
        { "cabButton", v.cabButton.getBounds(), { 367, 82, 76, 28 } },
        { "settingsButton", v.settingsButton.getBounds(), { 451, 82, 34, 28 } },
        { "bypassButton", v.bypassButton.getBounds(), { 493, 82, 58, 28 } },
        { "pedalArea", v.pedalArea, { 75, 160, 540, 436 } },
        { "pedalImageArea", v.pedalImageArea, { 75, 160, 540, 514 } },
        { "siteLink", v.siteLink.getBounds(), { 325, 341, 40, 44 } },
        { "drive label", v.driveKnob.label.getBounds(), { 119, 178, 226, 18 } },
        { "drive slider", v.driveKnob.slider.getBounds(), { 137, 200, 190, 194 } },
        { "grind label", v.grindKnob.label.getBounds(), { 335, 178, 226, 18 } },
        { "grind slider", v.grindKnob.slider.getBounds(), { 363, 200, 190, 194 } },
        { "bass label", v.bassKnob.label.getBounds(), { 99, 418, 123, 18 } },
        { "bass slider", v.bassKnob.slider.getBounds(), { 104, 440, 112, 130 } },
        { "treble label", v.trebleKnob.label.getBounds(), { 222, 418, 123, 18 } },
        { "treble slider", v.trebleKnob.slider.getBounds(), { 227, 440, 112, 130 } },
        { "presence label", v.presenceKnob.label.getBounds(), { 345, 418, 123, 18 } },
        { "presence slider", v.presenceKnob.slider.getBounds(), { 350, 440, 112, 130 } },
        { "scoop label", v.scoopKnob.label.getBounds(), { 468, 418, 123, 18 } },
        { "scoop slider", v.scoopKnob.slider.getBounds(), { 473, 440, 112, 130 } },
        { "muteToggle", v.muteToggle.getBounds(), { 495, 550, 96, 22 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.what;

    // Each divider sits in the middle of a 20-pixel gap: input ends at 118 and comp starts at 138,
    // giving 128. Likewise 262 to 282 gives 272, and 552 to 572 gives 562.
    EXPECT_EQ (v.dividerX, (std::array<int, 3> { 128, 272, 562 }));

    // Drive and grind fill under their value text; the rest do not.
    for (auto* knob : { &v.driveKnob, &v.grindKnob })
        EXPECT_TRUE ((bool) knob->slider.getProperties()["fillUnderText"]);
    for (auto* knob : { &v.inputKnob, &v.compKnob, &v.outputKnob, &v.bassKnob, &v.trebleKnob, &v.presenceKnob, &v.scoopKnob })
        EXPECT_FALSE ((bool) knob->slider.getProperties()["fillUnderText"]);
}

TEST_F (ViewLayout, GrindSwitchSitsRightOfTheMeasuredTitle)
{
    auto& v = makeView();

    // Title centre 345 + 226 / 2 = 458 before the title moves 10 to the left.
    const int switchX = juce::roundToInt ((((float) 458 - 9.7f) + kGrindTitleWidth * 0.5f + 8.0f) + 5.7f);
    EXPECT_EQ (switchX, 479);
    // The 20-pixel switch is centred on 479, so its left edge is at 469.
    EXPECT_EQ (v.grindButton.getBounds(), Rect (switchX - 10, 177, 20, 20));
}

TEST_F (ViewLayout, NarrowTopPanelKeepsTheSmallestGapWithoutOverlap)
{
    auto& v = makeView();

    for (int width : { 600, 400, 200, 60 })
    {
        // Each width runs in turn on the same view; only the width changes.
        v.setSize (width, 596);
        SCOPED_TRACE (width);

        const Rect cells[] = { v.inputCell, v.compCell, v.centreCell, v.outputCell };
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_FALSE (overlaps (cells[i], cells[j])) << i << " and " << j;

        // Exact gaps are checked only at 600; narrower widths only have to avoid overlap.
        if (width == 600)
        {
            // Panel 600 - 28 - 24 - 16 = 532 wide: gap 12 between 84, 124 and 84 wide cells.
            EXPECT_EQ (v.compCell.getX() - v.inputCell.getRight(), 12);
            EXPECT_EQ (v.centreCell.getX() - v.compCell.getRight(), 12);
            EXPECT_EQ (v.outputCell.getX() - v.centreCell.getRight(), 12);
            // 36 is the three gaps of 12, which leaves 204 pixels for the centre cell.
            EXPECT_EQ (v.centreCell.getWidth(), 532 - 84 - 124 - 84 - 36);
        }
    }
}

TEST_F (ViewLayout, HiddenSettingsButtonGivesItsRoomToTunerAndCab)
{
    auto& v = makeView();
    v.settingsButton.setVisible (false);
    // Hiding a child does not lay the view out again, so resized is called by hand.
    v.resized();

    // The settings button's 34 pixels plus its gap of 8 make 42, split 21 each: tuner grows from
    // 76 to 97, cab starts at 283 + 97 + 8 = 388 and ends at 485, and bypass keeps 493.
    EXPECT_EQ (v.tunerButton.getBounds(), Rect (283, 82, 97, 28));
    EXPECT_EQ (v.cabButton.getBounds(), Rect (388, 82, 97, 28));
    EXPECT_EQ (v.bypassButton.getBounds(), Rect (493, 82, 58, 28));
}

TEST_F (ViewLayout, TunerOnHidesThePedalKnobsAndShowsMute)
{
    // Setting the flag before construction shows the constructor alone applies the tuner layout.
    proc->tunerOn = true;
    auto& v = makeView();

    for (auto* knob : { &v.driveKnob, &v.grindKnob, &v.bassKnob, &v.trebleKnob, &v.presenceKnob, &v.scoopKnob })
    {
        EXPECT_FALSE (knob->slider.isVisible());
        EXPECT_FALSE (knob->label.isVisible());
    }
    EXPECT_FALSE (v.grindButton.isVisible());
    EXPECT_FALSE (v.siteLink.isVisible());
    EXPECT_TRUE (v.muteToggle.isVisible());
}

TEST_F (ViewLayout, ASecondLayoutAtTheSameSizeKeepsTheRenderedPedal)
{
    auto& v = makeView();
    const auto rendered = v.pedalImage;
    ASSERT_TRUE (rendered.isValid());
    EXPECT_EQ (rendered.getWidth(), 1080); // 540 units at 2 pixels each

    v.resized();
    // JUCE compares images by their shared pixel data, so equality means the copy taken before
    // resized is still the same image and no new render was made.
    EXPECT_TRUE (v.pedalImage == rendered);
}
