// What the pedal shows of its state beyond its controls, from the display tick: the gate's lamp
// while the gate closes, and the shade over the pedal while it is bypassed.
#include "gui/view/VextromBassView.h"

#include "processor/PluginProcessor.h"

void VextromBassView::updateSigns()
{
    gateLamp.setReduction (processor.gateReductionDb.load());

    // The tuner's read-out stays bright: tuning with the pedal bypassed is common.
    const bool shaded = processor.bypassed.load() && ! tunerButton.getToggleState();
    if (bypassShade.isVisible() != shaded)
        bypassShade.setVisible (shaded);
}
