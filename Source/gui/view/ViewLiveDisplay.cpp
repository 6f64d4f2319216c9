// The 33 ms display tick (modified mark, meters, gain-reduction read-out, tuner, preset
// selector), showing and hiding the tuner, and dragging the standalone window by the top band.
#include "gui/view/VextromBassView.h"

#include "gui/lookandfeel/Theme.h"
#include "gui/panels/StandaloneServices.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr float kGrFallDbPerTick = 0.4f;

juce::Component& topLevelOf (juce::Component& c)
{
    auto* top = &c;
    while (auto* parent = top->getParentComponent())
        top = parent;
    return *top;
}
} // namespace

void VextromBassView::timerCallback()
{
    followMidiControl();
    updateModifiedMark();

    inMeter.setLevel (processor.inputPeak.load());
    outMeter.setLevel (processor.outputPeak.load());
    const float gr = processor.gainReductionDb.load();
    grMeter.setLevel (gr);
    updateGainReductionText (gr);
    updateSigns();
    // A preset, a restored session or another pedal's state may bring another response.
    if (processor.cabinetIrName() != shownCabinetIr)
        showCabinetIrState();

    if (tunerButton.getToggleState())
    {
        tuner.step (processor.pitchDetector.analyse());
        repaintTunerIfChanged();
    }

    const int id = presetIdForCurrent();
    if (presetBox.getSelectedId() != id)
        presetBox.setSelectedId (id, juce::dontSendNotification);
}

void VextromBassView::updateModifiedMark()
{
    const bool modified = processor.isPresetModified();
    auto& props = presetBox.getProperties();

    if ((bool) props.getWithDefault ("modified", false) == modified)
        return;

    props.set ("modified", modified);
    presetBox.repaint();
    for (auto* child : presetBox.getChildren())
        child->repaint();
}

void VextromBassView::updateGainReductionText (float gr)
{
    // Rises at once, falls gently so a short squash stays readable.
    grDisplayDb = grDisplayDb > gr ? juce::jmax (grDisplayDb - kGrFallDbPerTick, gr) : gr;

    const int db = juce::roundToInt (grDisplayDb);
    const auto text = juce::String (db) + " dB";
    if (text == grValue.getText())
        return;

    grValue.setText (text, juce::dontSendNotification);
    grValue.setColour (juce::Label::textColourId, db > 0 ? Theme::comp() : Theme::dim());
}

void VextromBassView::repaintTunerIfChanged()
{
    // Only the parts of the read-out that look different: usually just its line of text.
    const auto now = tunerFaceState();
    auto changed = artwork::tunerFaceChanges (pedalArea, shownTuner, now);
    shownTuner = now;

    changed.clipTo (getLocalBounds());
    for (const auto& area : changed)
        repaint (area);
}

void VextromBassView::repaintPedal()
{
    const auto area = pedalArea.getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

void VextromBassView::setTunerVisible (bool show)
{
    for (auto* knob : { &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
    {
        knob->slider.setVisible (! show);
        knob->label.setVisible (! show);
    }
    grindButton.setVisible (! show);
    siteLink.setVisible (! show);
    muteToggle.setVisible (show);

    if (! show)
        tuner.reset();
    shownTuner = tunerFaceState();

    repaintPedal();
}

//==============================================================================
void VextromBassView::mouseDown (const juce::MouseEvent& e)
{
    // Inside a plug-in host the window belongs to the host.
    if (gravelo::ui::standaloneServices() == nullptr)
    {
        draggingWindow = false;
        return;
    }

    draggingWindow = e.getPosition().y < dragArea.getBottom();
    if (draggingWindow)
    {
        auto& top = topLevelOf (*this);
        windowDragger.startDraggingComponent (&top, e.getEventRelativeTo (&top));
    }
}

void VextromBassView::mouseDrag (const juce::MouseEvent& e)
{
    if (! draggingWindow)
        return;

    auto& top = topLevelOf (*this);
    windowDragger.dragComponent (&top, e.getEventRelativeTo (&top), nullptr);
}

void VextromBassView::mouseUp (const juce::MouseEvent&)
{
    draggingWindow = false;
}
