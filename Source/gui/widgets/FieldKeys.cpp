#include "gui/widgets/FieldKeys.h"

void FieldKeys::attachTo (juce::Component& owner)
{
    static FieldKeys keys;
    owner.addKeyListener (&keys);
}

juce::TextEditor* FieldKeys::fieldIn (juce::Component& owner)
{
    for (auto* child : owner.getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isShowing())
            return field;
    return nullptr;
}

bool FieldKeys::keyPressed (const juce::KeyPress& key, juce::Component* owner)
{
    // Keys that come up from inside the owner (the field, a dialog's buttons) are its own.
    if (owner == nullptr || owner->hasKeyboardFocus (true))
        return false;

    auto* field = fieldIn (*owner);
    if (field == nullptr)
        return false;

    field->grabKeyboardFocus();
    return field->hasKeyboardFocus (false) && field->keyPressed (key);
}
