// Where every child of the pedal sits. Integer arithmetic throughout; every "take" is limited
// to what is left, so nothing overlaps at any size.
#include "gui/view/VextromBassView.h"

#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"

namespace
{
constexpr int kDragBandHeight = 142;
constexpr int kTitleHeight = 18, kTitleGap = 4, kValueBoxHeight = 18, kValueBoxWidth = 90;
constexpr int kPedalTop = 160, kPedalHeight = 436, kPedalImageHeight = 514, kMaxPedalWidth = 540;
constexpr int kMeterWidth = 12, kGrStripWidth = 34, kGrBlockHeight = 106;
} // namespace

void VextromBassView::placeKnob (Knob& knob, juce::Rectangle<int> area, int knobSize, int extraWidth)
{
    // Title, gap, knob and value box, centred as one block.
    const int blockHeight = kTitleHeight + kTitleGap + knobSize + kValueBoxHeight;
    const int top = area.getY() + (area.getHeight() - blockHeight) / 2;
    knob.label.setBounds (area.getX(), top, area.getWidth(), kTitleHeight);

    knob.slider.getProperties().set ("fillUnderText", extraWidth != 0);
    const int sliderWidth = juce::jmax (knobSize + extraWidth, kValueBoxWidth);
    knob.slider.setBounds (area.getX() + (area.getWidth() - sliderWidth) / 2, top + kTitleHeight + kTitleGap,
                           sliderWidth, knobSize + kValueBoxHeight);
}

void VextromBassView::resized()
{
    const int W = getWidth(), H = getHeight();
    underlayImage = {}; // both painted from the rectangles below
    overlayImage = {};
    dragArea = { 0, 0, W, kDragBandHeight };

    // Top panel: meters at both ends, then four cells with dividers between them.
    juce::Rectangle<int> panel (14, 26, juce::jmax (0, W - 28), 102);
    const int inMeterX = panel.removeFromLeft (kMeterWidth).getX();
    const int outMeterX = panel.removeFromRight (kMeterWidth).getX();
    panel = { panel.getX() + 8, panel.getY(), juce::jmax (0, panel.getWidth() - 16), panel.getHeight() };

    const int gap = juce::jmax (12, (panel.getWidth() - 560) / 3);
    const int halfGap = gap / 2;
    inputCell = panel.removeFromLeft (84);
    dividerX[0] = inputCell.getRight() + halfGap;
    panel.removeFromLeft (gap);
    compCell = panel.removeFromLeft (124);
    dividerX[1] = compCell.getRight() + halfGap;
    panel.removeFromLeft (gap);
    outputCell = panel.removeFromRight (84);
    dividerX[2] = outputCell.getX() - halfGap;
    panel.removeFromRight (gap);
    centreCell = panel;

    placeKnob (inputKnob, inputCell, 66, 0);
    placeKnob (outputKnob, outputCell, 66, 0);
    // The gate works on what INPUT gives it: its lamp sits under INPUT's value.
    gateLamp.setBounds (inputCell.getX(), inputKnob.slider.getBottom(), inputCell.getWidth(),
                        juce::jmax (0, dragArea.getBottom() - inputKnob.slider.getBottom()));

    // Gain-reduction block at the right of the compressor's cell.
    const int stripX = compCell.getWidth() >= kGrStripWidth ? compCell.getRight() - kGrStripWidth
                                                            : compCell.getX() + (compCell.getWidth() - kGrStripWidth) / 2;
    const int blockTop = compCell.getY() + (compCell.getHeight() - kGrBlockHeight) / 2;
    grCaption.setBounds (stripX, blockTop, kGrStripWidth, 18);
    grValue.setBounds (stripX, blockTop + 88, kGrStripWidth, 18);
    grMeter.setBounds (stripX + 11, blockTop + 22, kMeterWidth, 66);

    placeKnob (compKnob, compCell.withTrimmedRight (kGrStripWidth), 66, 0);

    inMeter.setBounds (inMeterX, grMeter.getY(), kMeterWidth, grMeter.getHeight());
    outMeter.setBounds (outMeterX, grMeter.getY(), kMeterWidth, grMeter.getHeight());

    // Centre cell: preset row, then the row of small buttons filled from the right.
    const int stripWidth = juce::jmin (268, centreCell.getWidth());
    const int stripLeft = centreCell.getX() + (centreCell.getWidth() - stripWidth) / 2;
    const int row1Y = centreCell.getY() + (centreCell.getHeight() - 66) / 2;

    juce::Rectangle<int> row1 (stripLeft, row1Y, stripWidth, 30);
    prevButton.setBounds (row1.removeFromLeft (30));
    row1.removeFromLeft (8);
    nextButton.setBounds (row1.removeFromRight (30));
    row1.removeFromRight (8);
    presetBox.setBounds (row1);

    juce::Rectangle<int> row2 (stripLeft, row1Y + 38, stripWidth, 28);
    bypassButton.setBounds (row2.removeFromRight (58));
    row2.removeFromRight (8);
    if (settingsButton.isVisible())
    {
        settingsButton.setBounds (row2.removeFromRight (34));
        row2.removeFromRight (8);
    }
    tunerButton.setBounds (row2.removeFromLeft ((row2.getWidth() - 8) / 2));
    row2.removeFromLeft (8);
    cabButton.setBounds (row2);

    // Pedal body, centred below the band.
    const int avail = juce::jmax (0, W - 36);
    const int pw = juce::jmin (kMaxPedalWidth, avail);
    const int px = 18 + (avail - pw) / 2;
    pedalArea = { px, kPedalTop, pw, kPedalHeight };
    pedalImageArea = { px, kPedalTop, pw, kPedalImageHeight };
    pedalShadow = {};
    bypassShade.setPedal (pedalImageArea, kPedalCorner);

    siteLink.setBounds (px + 250, 341, 40, 44);

    for (juce::Component* panelChild : { (juce::Component*) settingsPanel.get(), (juce::Component*) audioPanel.get() })
        if (panelChild != nullptr)
            panelChild->setBounds (0, 0, W, H);

    if (pedalImage.isNull() || pedalImage.getWidth() != juce::roundToInt ((float) pedalImageArea.getWidth() * renderScale))
        renderPedal();

    // Pedal knobs: two big ones, then four small ones.
    const int innerW = juce::jmax (0, pw - 48);
    const int innerH = juce::jmax (0, kPedalHeight - 20);
    const int row1H = innerH * 56 / 100;
    const int bigLeft = px + 24 + (innerW - 452) / 2;
    placeKnob (driveKnob, { bigLeft, 170, 226, row1H }, 176, 14);
    placeKnob (grindKnob, { bigLeft + 226, 170, 226, row1H }, 176, 14);

    const int smallLeft = px + 24 + (innerW - 492) / 2;
    const juce::Rectangle<int> row2Cells (smallLeft, 170 + row1H, 4 * 123, innerH - row1H);
    int cell = 0;
    for (auto* knob : { &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        placeKnob (*knob, row2Cells.withX (smallLeft + 123 * cell++).withWidth (123), 112, 0);

    // The grind switch sits just right of the grind title, which moves left to make room.
    auto& title = grindKnob.label;
    const int centre = title.getX() + title.getWidth() / 2;
    const float textWidth = title.getFont().getStringWidthFloat (title.getText());
    title.setTopLeftPosition (title.getX() - 10, title.getY());
    const int switchX = juce::roundToInt ((((float) centre - 9.7f) + textWidth * 0.5f + 8.0f) + 5.7f);
    grindButton.setBounds (switchX - 10, title.getY() + title.getHeight() / 2 - 10, 20, 20);

    muteToggle.setBounds (px + pw - 120, kPedalTop + kPedalHeight - 46, 96, 22);

    setTunerVisible (tunerButton.getToggleState());
}
