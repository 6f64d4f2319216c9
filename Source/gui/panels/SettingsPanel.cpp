#include "gui/panels/SettingsPanel.h"

#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/PanelCard.h"

namespace
{
// Rows of the card, relative to its top-left corner.
const juce::Rectangle<int> kTitle { 24, 22, 352, 26 };
const juce::Rectangle<int> kAppearanceHeading { 24, 64, 352, 14 };
const juce::Rectangle<int> kDark { 24, 86, 90, 30 };
const juce::Rectangle<int> kLight { 122, 86, 90, 30 };
const juce::Rectangle<int> kManualHeading { 24, 202, 352, 14 };
const juce::Rectangle<int> kManual { 24, 224, 130, 30 };
const juce::Rectangle<int> kManualNote { 24, 260, 352, 34 };
const juce::Rectangle<int> kAudio { 24, 306, 150, 32 };
const juce::Rectangle<int> kClose { 296, 306, 80, 32 };
constexpr int kSeparatorGap = 10; // above the "MANUAL" heading

void setUpLabel (juce::Label& label, const juce::String& text, const juce::Font& font)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setBorderSize ({});
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

SettingsPanel::SettingsPanel (bool standalone)
{
    getProperties().set (kCardId, true);
    setUpLabel (titleLabel, "Settings", Fonts::bold (20.0f));
    setUpLabel (appearanceHeading, "APPEARANCE", Fonts::bold (11.5f));
    setUpLabel (manualHeading, "MANUAL", Fonts::bold (11.5f));

    for (auto* b : { &darkButton, &lightButton })
    {
        b->setRadioGroupId (kThemeGroup);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonOnColourId, Colours_::grind);
    }

    darkButton.setToggleState (! gLightMode, juce::dontSendNotification);
    lightButton.setToggleState (gLightMode, juce::dontSendNotification);

    // A click on the button already on keeps it on and runs this again; the handler ignores it.
    darkButton.onClick = [this] { if (darkButton.getToggleState() && onThemeChange) onThemeChange (false); };
    lightButton.onClick = [this] { if (lightButton.getToggleState() && onThemeChange) onThemeChange (true); };
    manualButton.onClick = [this] { openManual(); };
    manualButton.setTooltip ("Opens the manual: " + gravelo::ui::whereTheManualIs (manualLocations));
    setUpLabel (manualNote, {}, Fonts::medium (12.5f));
    manualNote.setJustificationType (juce::Justification::topLeft);
    manualNote.setMinimumHorizontalScale (1.0f);
    audioButton.onClick = [this] { if (onAudioSettings) onAudioSettings(); };
    closeButton.onClick = [this] { if (onClose) onClose(); };

    for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &appearanceHeading, &manualHeading, &darkButton,
                                                             &lightButton, &manualButton, &manualNote, &closeButton })
        addAndMakeVisible (c);

    addChildComponent (audioButton);
    audioButton.setVisible (standalone);

    // Tab goes round the card's buttons only, not on to the pedal it covers.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    applyColours();
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::openManual()
{
    const auto where = gravelo::ui::whereTheManualIs (manualLocations);
    manualButton.setTooltip ("Opens the manual: " + where);
    const bool opened = gravelo::ui::openManual (manualLocations, desktop);
    manualNote.setText (opened ? juce::String() : "Nothing here can open it. The manual is at " + where, juce::dontSendNotification);
}

void SettingsPanel::applyColours()
{
    titleLabel.setColour (juce::Label::textColourId, Theme::text());
    appearanceHeading.setColour (juce::Label::textColourId, Theme::dim());
    manualHeading.setColour (juce::Label::textColourId, Theme::dim());
    manualNote.setColour (juce::Label::textColourId, Theme::text());

    const auto onText = gLightMode ? darkenedForLight (Colours_::grind) : juce::Colours::white;

    for (auto* b : { &darkButton, &lightButton, &manualButton, &audioButton, &closeButton })
    {
        b->setColour (juce::TextButton::textColourOffId, Theme::text());
        b->setColour (juce::TextButton::textColourOnId, onText);
    }
    if (midi != nullptr)
        midi->applyColours();
}

MidiSection& SettingsPanel::addMidiSection()
{
    if (midi == nullptr)
    {
        midi = std::make_unique<MidiSection>();
        addAndMakeVisible (*midi);
        resized();
    }
    return *midi;
}

void SettingsPanel::resized()
{
    const auto card = gravelo::ui::centredCard (getWidth(), getHeight(), kCardWidth, cardHeight());
    const int below = midi != nullptr ? MidiSection::kHeight : 0; // the bottom row moves down under the MIDI rows
    const auto place = [card] (juce::Component& c, juce::Rectangle<int> row) { c.setBounds (row + card.getPosition()); };

    if (midi != nullptr)
        midi->setBounds (juce::Rectangle<int> (0, kAudio.getY(), kCardWidth, MidiSection::kHeight) + card.getPosition());

    place (titleLabel, kTitle);
    place (appearanceHeading, kAppearanceHeading);
    place (darkButton, kDark);
    place (lightButton, kLight);
    place (manualHeading, kManualHeading);
    place (manualButton, kManual);
    place (manualNote, kManualNote);
    place (audioButton, kAudio.translated (0, below));
    place (closeButton, kClose.translated (0, below));
}

void SettingsPanel::paint (juce::Graphics& g)
{
    const auto card = gravelo::ui::centredCard (getWidth(), getHeight(), kCardWidth, cardHeight());
    gravelo::ui::paintCard (g, getLocalBounds(), card);

    // The separators between the theme and the manual rows, and above the MIDI rows, in the
    // outline's colour.
    g.setColour (Theme::line());
    g.fillRect (card.getX() + kManualHeading.getX(), manualHeading.getY() - kSeparatorGap, kManualHeading.getWidth(), 1);
    if (midi != nullptr)
        g.fillRect (card.getX() + kManualHeading.getX(), midi->getY() - kSeparatorGap, kManualHeading.getWidth(), 1);
}
