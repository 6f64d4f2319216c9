#include "gui/panels/AudioPanel.h"

#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/PanelCard.h"

namespace
{
// Rows of the card, relative to its top-left corner.
const juce::Rectangle<int> kTitle { 28, 24, 484, 26 };
const juce::Rectangle<int> kSelector { 28, 60, 484, 390 };
const juce::Rectangle<int> kMute { 28, 464, 388, 32 };
const juce::Rectangle<int> kClose { 432, 464, 80, 32 };
} // namespace

AudioPanel::AudioPanel (juce::AudioDeviceManager& devices, int maxInputChannels, int maxOutputChannels, juce::Value* muteInput)
    // Channels one by one: the pedal has one input, and the player picks the one the bass is on
    // (a tick moves from one input to another; the last one cannot be unticked). As stereo pairs
    // the inputs were one tick of which only the first channel was heard.
    : deviceSelector (devices, juce::jmin (1, juce::jmax (0, maxInputChannels)), juce::jmax (0, maxInputChannels),
                      0, juce::jmax (0, maxOutputChannels),
                      true, false, // the MIDI inputs a controller may come in on; no MIDI output
                      false,       // channels one by one
                      false)       // advanced options shown, not behind a button
{
    getProperties().set (kCardId, true);
    getProperties().set (kStockSelectorCardId, true); // its labels are smaller than the pedal's
    titleLabel.setText ("Audio settings", juce::dontSendNotification);
    titleLabel.setFont (Fonts::bold (20.0f));
    titleLabel.setColour (juce::Label::textColourId, Theme::text());
    titleLabel.setBorderSize ({});
    addAndMakeVisible (titleLabel);

    deviceSelector.setItemHeight (kItemHeight);
    addAndMakeVisible (deviceSelector);

    if (muteInput != nullptr)
    {
        muteInputToggle.getToggleStateValue().referTo (*muteInput);
        muteInputToggle.setColour (juce::ToggleButton::tickColourId, Colours_::grind);
        addAndMakeVisible (muteInputToggle);
    }

    closeButton.onClick = [this] { if (onClose) onClose(); };
    addAndMakeVisible (closeButton);

    // Tab goes round the card's controls only, not on to the pedal it covers.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

AudioPanel::~AudioPanel() = default;

void AudioPanel::resized()
{
    const auto card = gravelo::ui::centredCard (getWidth(), getHeight(), kCardWidth, kCardHeight);

    titleLabel.setBounds (kTitle + card.getPosition());
    // The stock selector then fits its own height to what it shows.
    deviceSelector.setBounds (kSelector + card.getPosition());
    muteInputToggle.setBounds (kMute + card.getPosition());
    closeButton.setBounds (kClose + card.getPosition());
}

void AudioPanel::paint (juce::Graphics& g)
{
    gravelo::ui::paintCard (g, getLocalBounds(), gravelo::ui::centredCard (getWidth(), getHeight(), kCardWidth, kCardHeight));
}
