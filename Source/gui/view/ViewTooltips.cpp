// What each control says when the mouse rests on it: its name and what it does; knobs add
// their value (KnobSlider).
#include "gui/view/VextromBassView.h"

void VextromBassView::setUpTooltips()
{
    // A tooltip is a child of the pedal: its corners must show the pedal, not stale pixels.
    tooltipWindow.setOpaque (false);

    inputKnob.slider.setDescription ("Level into the pedal");
    compKnob.slider.setDescription ("Compression, with automatic make-up gain");
    outputKnob.slider.setDescription ("Level out of the pedal");
    driveKnob.slider.setDescription ("How hard the amp channel is driven");
    grindKnob.slider.setDescription ("Distortion of the grind channel");
    bassKnob.slider.setDescription ("Low end of the amp channel");
    trebleKnob.slider.setDescription ("Top end of the amp channel");
    presenceKnob.slider.setDescription ("Upper-mid bite of the amp channel");
    scoopKnob.slider.setDescription ("Cuts the mids");

    presetBox.setTooltip ("Presets: choose one, save yours, show their folder");
    prevButton.setTooltip ("Previous preset");
    nextButton.setTooltip ("Next preset");
    tunerButton.setTooltip ("Tuner: shows the tuner in place of the knobs");
    settingsButton.setTooltip ("Settings: theme, gate, blend, tuner reference, cabinet IR, manual and audio set-up");
    bypassButton.setTooltip ("Bypass: the dry signal passes through");
    grindButton.setTooltip ("Grind on/off: adds the grind channel to the amp channel");
    siteLink.setTooltip ("Drovane: opens the maker's web site");
    muteToggle.setTooltip ("Mute: silences the output while tuning");

    inMeter.setTooltip ("Input level");
    outMeter.setTooltip ("Output level");
    grMeter.setTooltip ("Gain reduction of the compressor");
    // CAB's tooltip names the impulse response it plays (ViewCabinetIr.cpp).
}
