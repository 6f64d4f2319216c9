// The pedal from the keyboard: the Tab order of its controls, the focus ring, and the keys
// that belong to the pedal as a whole (Escape, Space on a button, undo and redo).
#include "gui/view/VextromBassView.h"

#include "gui/lookandfeel/Theme.h"
#include "gui/panels/AudioPanel.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/widgets/FieldKeys.h"

namespace
{
constexpr int kRingGap = 3; // between a control and its ring
constexpr float kRingThickness = 2.0f;
constexpr float kRingCorner = 8.0f;

// A ring drawn round the control; knobs get a circle round the dial.
struct Ring
{
    juce::Rectangle<int> area;
    bool round = false;
};

Ring ringFor (juce::Component& view, juce::Component& control)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&control); slider != nullptr && slider->isRotary())
    {
        const auto dial = slider->getLookAndFeel().getSliderLayout (*slider).sliderBounds;
        const int size = juce::jmin (dial.getWidth(), dial.getHeight());
        const auto square = juce::Rectangle<int> (size, size).withCentre (dial.getCentre());
        return { view.getLocalArea (slider, square), true }; // clear of the value box below
    }

    // The grind switch is a bare icon printed beside its title: a circle close round it.
    if (auto* icon = dynamic_cast<IconButton*> (&control); icon != nullptr && icon->inkStyle)
        return { view.getLocalArea (icon, icon->getLocalBounds()), true };

    return { view.getLocalArea (&control, control.getLocalBounds()).expanded (kRingGap), false };
}

// The focused control inside the view that gets a ring, or null.
juce::Component* ringedControl (juce::Component& view)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || ! view.isParentOf (focused) || ! focused->isShowing())
        return nullptr;

    // A text field shows its own caret and outline; a knob's value box, focused again after
    // typing, stands for its knob.
    if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return nullptr;
    if (dynamic_cast<juce::Label*> (focused) != nullptr)
        if (auto* slider = dynamic_cast<juce::Slider*> (focused->getParentComponent()))
            return slider;

    return focused;
}

bool isUndo (const juce::KeyPress& key)
{
    return key == juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0);
}

bool isRedo (const juce::KeyPress& key)
{
    return key == juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0)
        || key == juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0);
}
} // namespace

std::vector<juce::Component*> VextromBassView::focusOrder()
{
    return { &inputKnob.slider, &compKnob.slider,
             &prevButton, &presetBox, &nextButton, &tunerButton, &cabButton, &settingsButton, &bypassButton,
             &outputKnob.slider,
             &driveKnob.slider, &grindButton, &grindKnob.slider, &siteLink,
             &bassKnob.slider, &trebleKnob.slider, &presenceKnob.slider, &scoopKnob.slider,
             &muteToggle };
}

void VextromBassView::setUpKeyboard()
{
    // Tab stays inside the pedal and follows reading order, not JUCE's top-to-bottom sort.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    int order = 0;
    for (auto* control : focusOrder())
    {
        control->setWantsKeyboardFocus (true);
        control->setExplicitFocusOrder (++order);
    }

    presetBox.onStep = [this] (int delta) { stepPreset (delta); };
}

void VextromBassView::parentHierarchyChanged()
{
    // Keys reach the pedal only through the focused component's parents; with nothing focused
    // they go to the window itself, so listen there as well (undo works from the start).
    auto* window = getTopLevelComponent();
    if (window == this)
        window = nullptr; // then they reach keyPressed directly

    if (keyWindow.getComponent() == window)
        return;

    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (&windowKeys);
    keyWindow = window;
    if (window != nullptr)
        window->addKeyListener (&windowKeys);
}

//==============================================================================
bool VextromBassView::keyPressed (const juce::KeyPress& key)
{
    return handleKey (key);
}

bool VextromBassView::WindowKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return view.isShowing() && view.handleKey (key);
}

bool VextromBassView::handleKey (const juce::KeyPress& key)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool focusInside = focused != nullptr && isParentOf (focused);

    // Shift+F10: the focused control's own menu, as a right-click opens it. (JUCE does not pass
    // on the menu key on Linux.)
    if (key == juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0) && focusInside
        && showFocusedControlMenu())
        return true;

    // Space presses a focused button (JUCE's buttons take only Return), dialogs' buttons included.
    if (key == juce::KeyPress::spaceKey && focusInside)
    {
        if (auto* button = dynamic_cast<juce::Button*> (focused);
            button != nullptr && button->isEnabled() && ! button->isCurrentlyBlockedByAnotherModalComponent())
        {
            button->triggerClick();
            return true;
        }
    }

    const auto mods = key.getModifiers();
    // Tab is the pedal's when its focus is inside the pedal or nowhere at all.
    const bool tab = key.getKeyCode() == juce::KeyPress::tabKey && ! mods.isCommandDown() && ! mods.isAltDown()
        && (focusInside || focused == nullptr);

    // From the first Tab on the focus is shown; JUCE then moves it on.
    if (tab)
    {
        showFocusRing = true;
        updateFocusRing();
        if (focusInside)
            return false;
    }

    // An open dialog or value box owns the keyboard.
    if (isCurrentlyBlockedByAnotherModalComponent())
        return false;

    // With nothing focused JUCE's Tab goes nowhere: start at the first (or last) control.
    if (tab)
        return focusFirstControl (! mods.isShiftDown());

    if (key == juce::KeyPress::escapeKey)
    {
        // The topmost card; menus and dialogs close themselves.
        const auto* close = fileCard != nullptr ? &fileCard->onClose
            : audioPanel != nullptr             ? &audioPanel->onClose
            : settingsPanel != nullptr          ? &settingsPanel->onClose
                                                : nullptr;
        if (close == nullptr)
            return false;
        if (*close)
            (*close)();
        return true;
    }

    if (isUndo (key))
    {
        history.undo();
        return true;
    }

    if (isRedo (key))
    {
        history.redo();
        return true;
    }

    return false;
}

bool VextromBassView::focusFirstControl (bool forwards)
{
    // An open card takes the keyboard before the pedal under it.
    juce::Component* container = this;
    if (fileCard != nullptr)
        container = fileCard.get();
    else if (audioPanel != nullptr)
        container = audioPanel.get();
    else if (settingsPanel != nullptr)
        container = settingsPanel.get();

    const auto controls = juce::KeyboardFocusTraverser().getAllComponents (container);
    if (controls.empty())
        return false;

    showFocusRing = true;
    (forwards ? controls.front() : controls.back())->grabKeyboardFocus();
    updateFocusRing();
    return true;
}

//==============================================================================
void VextromBassView::FocusWatch::globalFocusChanged (juce::Component* focused)
{
    // A window that gets the X input focus back gives the keyboard to what had it when the
    // window lost it, even if a field took it since (see FieldKeys): a control under an open
    // value box or dialog. The field takes the keyboard back at once, its caret showing.
    if (focused != nullptr && focused->getPeer() == view.getPeer() && focused->isCurrentlyBlockedByAnotherModalComponent())
        if (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && view.isParentOf (modal))
            if (auto* field = FieldKeys::fieldIn (*modal))
                field->grabKeyboardFocus();

    view.updateFocusRing();
}

void VextromBassView::FocusWatch::mouseDown (const juce::MouseEvent& e)
{
    // Like a browser's focus-visible: a click focuses quietly, the keyboard shows where it is.
    if (e.eventComponent == &view || view.isParentOf (e.eventComponent))
    {
        view.showFocusRing = false;
        view.updateFocusRing();
    }
}

juce::Rectangle<int> VextromBassView::focusRingBounds()
{
    auto* control = showFocusRing ? ringedControl (*this) : nullptr;
    return control != nullptr ? ringFor (*this, *control).area : juce::Rectangle<int>();
}

void VextromBassView::updateFocusRing()
{
    const auto area = focusRingBounds();
    if (area == shownFocusRing)
        return;

    // The ring's stroke straddles its area's edge.
    repaint (shownFocusRing.expanded (2));
    repaint (area.expanded (2));
    shownFocusRing = area;
}

void VextromBassView::drawFocusRing (juce::Graphics& g)
{
    auto* control = showFocusRing ? ringedControl (*this) : nullptr;
    if (control == nullptr)
        return;

    const auto ring = ringFor (*this, *control);
    const auto r = ring.area.toFloat();

    // The pedal's paint and the dialogs are dark in both themes, so is the ring on them; the
    // band and the cards follow the theme.
    const bool onPedal = control->getParentComponent() == this && pedalArea.contains (ring.area.getCentre());
    const bool inDialog = control->findParentComponentOfClass<juce::AlertWindow>() != nullptr;
    g.setColour (onPedal || inDialog ? Colours_::amp : Theme::focusRing());
    if (ring.round)
        g.drawEllipse (r, kRingThickness);
    else
        g.drawRoundedRectangle (r, kRingCorner, kRingThickness);
}
