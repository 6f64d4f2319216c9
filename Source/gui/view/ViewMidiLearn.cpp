// MIDI learning on the pedal's controls: a right-click (or Shift+F10) on a knob, a switch or an
// arrow opens "Learn MIDI CC" / "Forget MIDI CC", in the standalone application, where MIDI
// comes in; and the view following what MIDI changes (the tuner, a preset load as one step of
// the undo history).
#include "gui/view/VextromBassView.h"

#include "gui/panels/SettingsPanel.h"
#include "gui/panels/StandaloneServices.h"
#include "processor/MidiControl.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

namespace
{
namespace id = gravelo::params::id;
using gravelo::control::MidiMap;

// Item ids for the one menu that holds both MIDI learning and the cabinet IR; the chosen callback
// dispatches on them, and they start at 1 because JUCE reports a dismissed menu as 0.
enum MenuItem
{
    learnItem = 1,
    forgetItem,
    togglesItem,
    loadCabinetIrItem,
    forgetCabinetIrItem
};
} // namespace

void VextromBassView::setUpMidiControl()
{
    // The component is captured by reference, so it must outlive the control's callback; every
    // call here passes a member of the view. offersMenu is evaluated each time it is asked, so it
    // follows whether standalone services exist at that moment.
    const auto offer = [this] (ContextMenuTarget& control, juce::Component& component, juce::String target) {
        control.onContextMenu = [this, &component, target] { showMidiMenu (component, target); };
        // MIDI learning where the standalone takes MIDI; CAB's cabinet IR everywhere.
        control.offersMenu = [target] { return gravelo::ui::standaloneServices() != nullptr || target == id::cab; };
    };
    // Each knob's slider is paired with the parameter id that a learnt CC will drive.
    const std::pair<Knob*, const char*> knobs[] = { { &inputKnob, id::input }, { &compKnob, id::comp }, { &outputKnob, id::output }, { &driveKnob, id::ampDrive }, { &grindKnob, id::grind }, { &bassKnob, id::ampBass }, { &trebleKnob, id::ampTreble }, { &presenceKnob, id::ampPresence }, { &scoopKnob, id::scoop } };
    for (const auto& [knob, target] : knobs)
        offer (knob->slider, knob->slider, target);
    offer (grindButton, grindButton, id::grindOn);
    offer (cabButton, cabButton, id::cab);
    offer (bypassButton, bypassButton, id::bypass);
    // These four targets come from the control's own target list rather than from parameter ids;
    // controlName gives them their printed names.
    offer (tunerButton, tunerButton, gravelo::control::target::tuner);
    offer (muteToggle, muteToggle, gravelo::control::target::mute);
    offer (prevButton, prevButton, gravelo::control::target::previous);
    offer (nextButton, nextButton, gravelo::control::target::next);

    // A preset that MIDI loads is one step of the undo history, as one chosen in the menu.
    processor.midiControl.presetLoadRunner = [this] (const std::function<void()>& load) { history.recordPresetLoad (load); };

    // Every menu goes through this one function, which shows it asynchronously next to the
    // control, so the choice arrives later in the callback.
    showMenu = [this] (juce::PopupMenu& menu, juce::Component& control, std::function<void (int)> chosen) {
        menu.setLookAndFeel (&lookAndFeel);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&control), std::move (chosen));
    };
}

bool VextromBassView::showMidiMenu (juce::Component& control, const juce::String& target)
{
    const bool learning = gravelo::ui::standaloneServices() != nullptr;
    const bool cabinet = target == id::cab;
    // This is the same test as offersMenu. A false result tells the caller that no menu was
    // opened.
    if (! learning && ! cabinet)
        return false;

    // The mapping is copied out of the lock into an optional, so it can be used after withMidiMap
    // returns.
    const auto [mapping, learningThis] = processor.withMidiMap ([&target] (MidiMap& map) {
        const auto* m = map.mappingOf (target);
        return std::make_pair (m != nullptr ? std::optional<MidiMap::Mapping> (*m) : std::nullopt, map.learningTarget() == target);
    });

    juce::PopupMenu menu;
    if (learning)
    {
        // The item is ticked while this target is being learnt; choosing it again then cancels
        // learning instead of starting it.
        menu.addItem (learnItem, "Learn MIDI CC", true, learningThis);
        // With CC 7 mapped this reads "Forget MIDI CC 7"; without a mapping the item is disabled.
        menu.addItem (forgetItem, mapping ? "Forget MIDI CC " + juce::String (mapping->cc) : juce::String ("Forget MIDI CC"),
                      mapping.has_value());
        if (gravelo::control::kindOf (target) == gravelo::control::TargetKind::toggle)
            menu.addItem (togglesItem, "Toggle on each press", mapping.has_value(), mapping && mapping->toggles);
    }
    if (cabinet)
    {
        if (learning)
            menu.addSeparator();
        menu.addItem (loadCabinetIrItem, "Load cabinet IR...");
        menu.addItem (forgetCabinetIrItem, "Forget cabinet IR", processor.hasCabinetIr());
    }

    // The view may be gone by the time the choice arrives, hence the SafePointer. learningThis is
    // the state as it was when the menu opened, so the choice acts on what the menu showed.
    showMenu (menu, control, [safe = juce::Component::SafePointer<VextromBassView> (this), target, learningThis = learningThis] (int item) {
        if (safe == nullptr)
            return;
        if (item == loadCabinetIrItem)
            return safe->chooseCabinetIr();
        if (item == forgetCabinetIrItem)
            return safe->forgetCabinetIr();
        safe->processor.withMidiMap ([&] (MidiMap& map) {
            if (item == learnItem)
                learningThis ? map.cancelLearning() : map.learn (target);
            else if (item == forgetItem)
                map.forget (target);
            else if (item == togglesItem)
                map.setToggles (target, ! (map.mappingOf (target) != nullptr && map.mappingOf (target)->toggles));
        });
    });
    return true;
}

// Keyboard route to the same menu: it walks up from the focused component and stops at the view.
// The first ancestor with a handler wins, and focus outside the view gives false.
bool VextromBassView::showFocusedControlMenu()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    for (auto* c = focused; c != nullptr && c != this; c = c->getParentComponent())
        if (auto* target = dynamic_cast<ContextMenuTarget*> (c); target != nullptr && target->onContextMenu)
        {
            target->onContextMenu();
            return true;
        }
    return false;
}

// Brings the buttons in line with state that MIDI may have changed in the processor. The state is
// set without notification, so this sync does not write back to the processor.
void VextromBassView::followMidiControl()
{
    const bool tunerOn = processor.tunerOn.load();
    // The tuner's visibility is only changed when the state really differs.
    if (tunerButton.getToggleState() != tunerOn)
    {
        tunerButton.setToggleState (tunerOn, juce::dontSendNotification);
        setTunerVisible (tunerOn);
    }
    const bool mutes = processor.tunerMutes.load();
    if (muteToggle.getToggleState() != mutes)
        muteToggle.setToggleState (mutes, juce::dontSendNotification);

    // The settings card's mapping list is rebuilt on every call while the card is open.
    if (auto* section = settingsPanel != nullptr ? settingsPanel->midiSection() : nullptr)
        section->setMappings (midiMappingLines());

    // A player's preset that MIDI loaded and the menu does not list yet (copied in meanwhile).
    const auto& user = processor.getUserPresetName();
    if (user.isNotEmpty() && ! userPresetNames.contains (user))
        rebuildPresetMenu();
}

namespace
{
// How a learnt control is named on the settings card: as the pedal prints it.
juce::String controlName (const juce::String& target)
{
    namespace t = gravelo::control::target;
    if (target == t::tuner)
        return "TUNER";
    if (target == t::mute)
        return "MUTE";
    if (target == t::previous)
        return "<";
    if (target == t::next)
        return ">";
    if (target == id::grindOn)
        return "GRIND on/off";
    // Parameter targets take the title from their screen info; an unknown target is shown as its
    // raw id.
    if (const auto* info = gravelo::params::find (target))
        return info->screen.title;
    return target;
}
} // namespace

// Lines follow the order of allTargets and leave out unmapped targets, e.g. "TUNER: CC 64
// (toggles)".
juce::StringArray VextromBassView::midiMappingLines()
{
    return processor.withMidiMap ([] (MidiMap& map) {
        juce::StringArray lines;
        for (const auto& target : gravelo::control::allTargets())
            if (const auto* mapping = map.mappingOf (target))
                lines.add (controlName (target) + ": CC " + juce::String (mapping->cc) + (mapping->toggles ? " (toggles)" : ""));
        return lines;
    });
}

void VextromBassView::setUpMidiSection (MidiSection& section)
{
    section.setChannel (processor.withMidiMap ([] (MidiMap& map) { return map.channel(); }));
    section.setMappings (midiMappingLines());
    section.onChannelChange = [this] (int channel) { processor.withMidiMap ([channel] (MidiMap& map) { map.setChannel (channel); }); };
    // The list is refreshed straight away so the card empties at once.
    section.onForgetAll = [this] {
        processor.withMidiMap ([] (MidiMap& map) { map.forgetAll(); });
        if (auto* s = settingsPanel != nullptr ? settingsPanel->midiSection() : nullptr)
            s->setMappings (midiMappingLines());
    };
}
