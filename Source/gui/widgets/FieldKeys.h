#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keys for a text field whose owner is modal while the field is open: a knob's value box (the
// label that holds the editor) or the save dialog. A window that gets the X input focus back
// gives the keyboard to what had it when the window lost it, even when the field took it since
// (a value box clicked while the host had the focus, the dialog opened by a click in the preset
// menu's own window); keys then go to the owner, the modal component, and the field gets none.
// In a host the first key can even come in with that focus change. Listening on the owner,
// this gives such a key, and the keyboard, to the field.
class FieldKeys : public juce::KeyListener
{
public:
    // Listens on owner (again is harmless): one listener serves every owner.
    static void attachTo (juce::Component& owner);

    // The open text field among owner's children, or null.
    static juce::TextEditor* fieldIn (juce::Component& owner);

    bool keyPressed (const juce::KeyPress&, juce::Component* owner) override;
};
