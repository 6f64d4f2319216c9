/*
 * Builds the MIDI column: a channel label and combo box, a read-only wrapping list of learnt
 * mappings, and a Forget all button, set in fixed rows with the list stretched to fill the rest.
 * The owner pushes state in through setChannel and setMappings, which never fire the callbacks,
 * and hears the user through onChannelChange and onForgetAll. Colours are copied from the theme
 * only when applyColours runs.
 */
#include "gui/panels/MidiSection.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"

namespace
{
// Rows, from the column's top-left corner; the list takes the height between them.
const juce::Rectangle<int> kChannelLabel { 0, 0, 60, 30 };
// The box starts 4 px past the label's end at 60 and ends at 218, the column's kWidth.
const juce::Rectangle<int> kChannelBox { 64, 0, 154, 30 };
// Leaves 10 px between the 30 px channel row and the list.
constexpr int kMappingsTop = 40;
constexpr int kForgetAllHeight = 30;
} // namespace

MidiSection::MidiSection()
{
    channelLabel.setText ("Channel", juce::dontSendNotification);
    channelLabel.setFont (Fonts::medium (13.0f));
    channelLabel.setBorderSize ({});
    channelLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (channelLabel);

    // Item ids run from 1 for any channel to 17 for channel 16, since a JUCE combo box item id may
    // not be 0.
    channelBox.addItem ("Any channel", kAnyChannelId);
    for (int channel = 1; channel <= 16; ++channel)
        channelBox.addItem ("Channel " + juce::String (channel), kAnyChannelId + channel);
    channelBox.setTooltip ("The MIDI channel the pedal listens on");
    channelBox.onChange = [this] {
        if (onChannelChange)
            onChannelChange (juce::jmax (0, channelBox.getSelectedId() - kAnyChannelId));
    };
    addAndMakeVisible (channelBox);

    forgetAllButton.setTooltip ("Forgets every MIDI controller learnt");
    forgetAllButton.onClick = [this] { if (onForgetAll) onForgetAll(); };
    addAndMakeVisible (forgetAllButton);

    mappings.setMultiLine (true, true); // long lines wrap: no sideways scrolling
    mappings.setReadOnly (true);
    mappings.setCaretVisible (false);
    mappings.setScrollbarsShown (true);
    mappings.setFont (Fonts::medium (13.0f));
    mappings.setTitle ("MIDI controllers learnt");
    mappings.setWantsKeyboardFocus (false); // a list to read, not a field: Tab goes past it
    addAndMakeVisible (mappings);

    setChannel (0);
    setMappings ({});
    applyColours();
}

void MidiSection::setChannel (int channel)
{
    // Out-of-range channels are clamped first: 20 selects channel 16 (id 17), and -3 selects any
    // channel.
    channelBox.setSelectedId (kAnyChannelId + juce::jlimit (0, 16, channel), juce::dontSendNotification);
}

void MidiSection::setMappings (const juce::StringArray& lines)
{
    const auto text = lines.isEmpty() ? juce::String ("None learnt yet: right-click a control, then \"Learn MIDI CC\"")
                                      : lines.joinIntoString ("\n");
    // The text is replaced only when it differs, so a repeated call with the same lines leaves the
    // editor as it is.
    if (mappings.getText() != text)
        mappings.setText (text, false);
    // With nothing learnt there is nothing to forget.
    forgetAllButton.setEnabled (! lines.isEmpty());
}

void MidiSection::applyColours()
{
    channelLabel.setColour (juce::Label::textColourId, Theme::text());
    mappings.setColour (juce::TextEditor::textColourId, Theme::text());
    // Setting the colour id affects only text added later, so the text already shown is recoloured
    // here.
    mappings.applyColourToAllText (Theme::text());
    forgetAllButton.setColour (juce::TextButton::textColourOffId, Theme::text());
    channelBox.setColour (juce::ComboBox::textColourId, Theme::text());
    channelBox.setColour (juce::ComboBox::arrowColourId, Theme::dim());
}

void MidiSection::resized()
{
    channelLabel.setBounds (kChannelLabel);
    channelBox.setBounds (kChannelBox);
    const int forgetTop = getHeight() - kForgetAllHeight;
    // At a height of 300 the button starts at 270 and the list runs from 40 with 270 - 8 - 40 =
    // 222 px; jmax stops the height going negative below 78 px.
    mappings.setBounds (0, kMappingsTop, getWidth(), juce::jmax (0, forgetTop - 8 - kMappingsTop));
    forgetAllButton.setBounds (0, forgetTop, 120, kForgetAllHeight);
}
