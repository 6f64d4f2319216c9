/*
 * Lays out and drives the settings card: fixed rows measured from the card's top-left corner,
 * placed by resized around a card that centredCard re-centres at each layout and paint. User
 * actions leave only through the on... callbacks, while the owner pushes state back through the
 * show... methods, which never fire those callbacks. The parameter knobs are built once from the
 * parameter table, and the optional MIDI column widens the card, moves Close and adds a separator;
 * applyColours has to run again after a theme change.
 */
#include "gui/panels/SettingsPanel.h"

#include "dsp/NoteName.h"
#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/PanelCard.h"
#include "processor/Parameters.h"

#include <algorithm>

namespace
{
// Rows of the card, relative to its top-left corner.
const juce::Rectangle<int> kTitle { 24, 22, 352, 26 };
const juce::Rectangle<int> kAppearanceHeading { 24, 64, 352, 14 };
const juce::Rectangle<int> kDark { 24, 86, 90, 30 };
// Dark spans 24 to 114, so Light starts 8 px after it.
const juce::Rectangle<int> kLight { 122, 86, 90, 30 };
const juce::Rectangle<int> kSoundHeading { 24, 140, 240, 14 };
// The tuner column starts at x 280, level with the sound row.
const juce::Rectangle<int> kTunerHeading { 280, 140, 96, 14 };
// Knob i sits at x 24 + 104·i: 24, 128, 232 and so on.
const juce::Rectangle<int> kFirstKnob { 24, 160, 96, 90 }; // the next ones follow at kKnobPitch
constexpr int kKnobPitch = 104;
const juce::Rectangle<int> kTunerKnob { 280, 160, 96, 90 };
const juce::Rectangle<int> kCabinetHeading { 24, 272, 352, 14 };
const juce::Rectangle<int> kLoadIr { 24, 294, 150, 30 };
const juce::Rectangle<int> kForgetIr { 182, 294, 150, 30 };
const juce::Rectangle<int> kIrName { 24, 330, 352, 16 };
const juce::Rectangle<int> kIrNote { 24, 348, 352, 32 };
const juce::Rectangle<int> kManualHeading { 24, 402, 352, 14 };
const juce::Rectangle<int> kManual { 24, 424, 130, 30 };
const juce::Rectangle<int> kManualNote { 24, 460, 352, 34 };
const juce::Rectangle<int> kAudio { 24, 506, 150, 32 };
// Close ends at 376, 24 px inside the 400 px card; resized shifts it right by the MIDI column's
// width.
const juce::Rectangle<int> kClose { 296, 506, 80, 32 };
// Each separator is painted this far above the top of the heading that follows it.
constexpr int kSeparatorGap = 10; // above each heading after the first

// Gives a label a fixed text and font, no inner border, and lets clicks go through to the card
// beneath.
void setUpLabel (juce::Label& label, const juce::String& text, const juce::Font& font)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setBorderSize ({});
    label.setInterceptsMouseClicks (false, false);
}

// Accent::none, and any value the switch does not list, fall through to the theme's text colour.
juce::Colour accentColour (gravelo::params::Accent accent)
{
    using gravelo::params::Accent;
    switch (accent)
    {
        case Accent::io: return Colours_::io;
        case Accent::comp: return Theme::comp();
        case Accent::amp: return Colours_::amp;
        case Accent::grind: return Colours_::grind;
        case Accent::none: break;
    }
    return Theme::text();
}

// Whole hertz, the same unit that TunerReference and the settings file keep.
constexpr int kReferenceStep = 1; // hertz
} // namespace

SettingsPanel::SettingsPanel (bool standalone, juce::AudioProcessorValueTreeState* parameters)
    : tunerKnob ("A4", Colours_::io, "Tuner reference: the pitch of A4 the tuner reads notes against")
{
    getProperties().set (kCardId, true);
    setUpLabel (titleLabel, "Settings", Fonts::bold (20.0f));
    setUpLabel (appearanceHeading, "APPEARANCE", Fonts::bold (11.5f));
    setUpLabel (soundHeading, "SOUND", Fonts::bold (11.5f));
    setUpLabel (tunerHeading, "TUNER", Fonts::bold (11.5f));
    setUpLabel (cabinetHeading, "CABINET IR", Fonts::bold (11.5f));
    setUpLabel (manualHeading, "MANUAL", Fonts::bold (11.5f));

    // Both theme buttons share one radio group, so turning one on turns the other off.
    for (auto* b : { &darkButton, &lightButton })
    {
        b->setRadioGroupId (kThemeGroup);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonOnColourId, Colours_::grind);
    }

    // They start from the process-wide theme flag without notifying, so building the card fires no
    // onThemeChange.
    darkButton.setToggleState (! gLightMode, juce::dontSendNotification);
    lightButton.setToggleState (gLightMode, juce::dontSendNotification);

    // A click on the button already on keeps it on and runs this again; the handler ignores it.
    darkButton.onClick = [this] { if (darkButton.getToggleState() && onThemeChange) onThemeChange (false); };
    lightButton.onClick = [this] { if (lightButton.getToggleState() && onThemeChange) onThemeChange (true); };
    manualButton.onClick = [this] { openManual(); };
    // openManual looks the location up again and refreshes this tooltip on each click.
    manualButton.setTooltip ("Opens the manual: " + gravelo::ui::whereTheManualIs (manualLocations));
    setUpLabel (manualNote, {}, Fonts::medium (12.5f));
    manualNote.setJustificationType (juce::Justification::topLeft);
    manualNote.setMinimumHorizontalScale (1.0f);
    audioButton.onClick = [this] { if (onAudioSettings) onAudioSettings(); };
    closeButton.onClick = [this] { if (onClose) onClose(); };

    loadIrButton.setTooltip ("Loads a speaker cabinet's impulse response (WAV, AIFF or FLAC, up to 2 s) to play while CAB is on");
    forgetIrButton.setTooltip ("Forgets the impulse response: CAB plays its built-in top cut again");
    loadIrButton.onClick = [this] { if (onLoadCabinetIr) onLoadCabinetIr(); };
    forgetIrButton.onClick = [this] { if (onForgetCabinetIr) onForgetCabinetIr(); };
    setUpLabel (irName, {}, Fonts::medium (13.0f));
    setUpLabel (irNote, {}, Fonts::medium (12.5f));
    irNote.setJustificationType (juce::Justification::topLeft);
    irNote.setMinimumHorizontalScale (1.0f);
    // Starts as "none loaded", which also disables Forget until a name is shown.
    showCabinetIr ({});

    setUpTunerKnob();
    // Without parameter state the card has no parameter knobs, and the tuner knob stands alone in
    // its row.
    if (parameters != nullptr)
        addParameterKnobs (*parameters);

    for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &appearanceHeading, &darkButton, &lightButton,
                                                             &soundHeading, &tunerHeading, &tunerKnob, &cabinetHeading,
                                                             &loadIrButton, &forgetIrButton, &irName, &irNote,
                                                             &manualHeading, &manualButton, &manualNote, &closeButton })
        addAndMakeVisible (c);

    // Added hidden, and shown only in the standalone application.
    addChildComponent (audioButton);
    audioButton.setVisible (standalone);

    // Tab goes round the card's controls only, not on to the pedal it covers.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    // Colours are set here from the current theme; a later theme switch needs another applyColours
    // call.
    applyColours();
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::setUpTunerKnob()
{
    auto& slider = tunerKnob.slider;
    // Whole hertz only: 441.6 reads "442 Hz".
    slider.textFromValueFunction = [] (double hz) { return juce::String (juce::roundToInt (hz)) + " Hz"; };
    // Typed text that is no whole number of hertz leaves the knob where it is.
    slider.valueFromTextFunction = [&slider] (const juce::String& typed) {
        auto text = typed.trim();
        if (text.endsWithIgnoreCase ("hz"))
            text = text.dropLastCharacters (2).trimEnd();
        return text.isNotEmpty() && text.containsOnly ("0123456789") ? (double) text.getIntValue() : slider.getValue();
    };
    // The slider holds its value within the tuner's range, in 1 Hz steps.
    slider.setRange (vxb::kMinReferenceHz, vxb::kMaxReferenceHz, kReferenceStep);
    slider.setValue (vxb::kDefaultReferenceHz, juce::dontSendNotification);
    // Alt and a double-click return the knob to the default reference.
    slider.setDoubleClickReturnValue (true, vxb::kDefaultReferenceHz, juce::ModifierKeys::altModifier);
    slider.setKeySteps (2.0 * kReferenceStep, kReferenceStep);
    // Redraws the value text with the hertz formatter set above.
    slider.updateText();
    // Reports whole hertz for each notified change; showTunerReference sets the value without one,
    // so it never lands here.
    slider.onValueChange = [this] {
        if (onTunerReferenceChange)
            onTunerReferenceChange (juce::roundToInt (tunerKnob.slider.getValue()));
    };
}

void SettingsPanel::addParameterKnobs (juce::AudioProcessorValueTreeState& parameters)
{
    // Collects the table's entries meant for this card, then orders them by slot so the vector,
    // and so the layout, runs left to right; std::sort leaves entries that share a slot in no set
    // order.
    std::vector<const gravelo::params::ParamInfo*> rows;
    for (const auto& info : gravelo::params::kParams)
        if (info.screen.control == gravelo::params::Control::cardKnob)
            rows.push_back (&info);
    std::sort (rows.begin(), rows.end(), [] (auto* a, auto* b) { return a->screen.slot < b->screen.slot; });

    for (const auto* info : rows)
    {
        auto knob = std::make_unique<CardKnob> (info->screen.title, accentColour (info->screen.accent), info->screen.tooltip);
        // Binds each knob to the parameter with the table entry's id.
        knob->attachTo (parameters, info->id);
        addAndMakeVisible (*knob);
        // The vector owns the knobs, and a knob's index sets its place in resized.
        parameterKnobs.push_back (std::move (knob));
    }
}

void SettingsPanel::showTunerReference (int hz)
{
    // No notification, so onTunerReferenceChange does not fire and a value that came from
    // elsewhere is not reported back.
    tunerKnob.slider.setValue (hz, juce::dontSendNotification);
}

void SettingsPanel::showCabinetIr (const juce::String& name)
{
    // An empty name means the built-in cabinet, and only a loaded name enables Forget.
    irName.setText (name.isEmpty() ? juce::String ("None loaded: CAB plays its built-in top cut") : "Loaded: " + name,
                    juce::dontSendNotification);
    forgetIrButton.setEnabled (name.isNotEmpty());
}

void SettingsPanel::showCabinetIrNote (const juce::String& note)
{
    irNote.setText (note, juce::dontSendNotification);
}

void SettingsPanel::openManual()
{
    // The location is looked up afresh on each click, and the tooltip takes it before the launch
    // is tried.
    const auto where = gravelo::ui::whereTheManualIs (manualLocations);
    manualButton.setTooltip ("Opens the manual: " + where);
    const bool opened = gravelo::ui::openManual (manualLocations, desktop);
    // A successful launch clears any earlier note; a failed one says where the manual is.
    manualNote.setText (opened ? juce::String() : "Nothing here can open it. The manual is at " + where, juce::dontSendNotification);
}

void SettingsPanel::applyColours()
{
    titleLabel.setColour (juce::Label::textColourId, Theme::text());
    for (auto* heading : { &appearanceHeading, &soundHeading, &tunerHeading, &cabinetHeading, &manualHeading })
        heading->setColour (juce::Label::textColourId, Theme::dim());
    for (auto* note : { &manualNote, &irName })
        note->setColour (juce::Label::textColourId, Theme::text());
    irNote.setColour (juce::Label::textColourId, Theme::comp()); // a refusal stands out, as the save dialog's note

    // In light mode a pressed button's text is the darkened grind colour; in dark mode it is
    // white.
    const auto onText = gLightMode ? darkenedForLight (Colours_::grind) : juce::Colours::white;

    for (auto* b : { &darkButton, &lightButton, &manualButton, &audioButton, &closeButton, &loadIrButton, &forgetIrButton })
    {
        b->setColour (juce::TextButton::textColourOffId, Theme::text());
        b->setColour (juce::TextButton::textColourOnId, onText);
    }

    tunerKnob.applyColours();
    for (auto& knob : parameterKnobs)
        knob->applyColours();
    // The MIDI column and its heading are coloured only once addMidiSection has made them.
    if (midi != nullptr)
    {
        midi->applyColours();
        midiHeading.setColour (juce::Label::textColourId, Theme::dim());
    }
}

// Repeat calls return the same column without rebuilding it; the first call lays out again at
// once, since the card grows and Close moves.
MidiSection& SettingsPanel::addMidiSection()
{
    if (midi == nullptr)
    {
        midi = std::make_unique<MidiSection>();
        addAndMakeVisible (*midi);
        setUpLabel (midiHeading, "MIDI", Fonts::bold (11.5f));
        midiHeading.setColour (juce::Label::textColourId, Theme::dim());
        addAndMakeVisible (midiHeading);
        resized();
    }
    return *midi;
}

void SettingsPanel::resized()
{
    // cardWidth counts the MIDI column once it is added, so the card re-centres around the wider
    // size.
    const auto card = gravelo::ui::centredCard (getWidth(), getHeight(), cardWidth(), kCardHeight);
    // 0 without the MIDI column; with it 6 + 218 + 24 = 248, so Close goes from x 296 to 544.
    const int right = cardWidth() - kCardWidth; // the bottom row's right end moves with the MIDI column
    const auto place = [card] (juce::Component& c, juce::Rectangle<int> row) { c.setBounds (row + card.getPosition()); };

    // The MIDI column beside the rest, from the theme's row down to the bottom row (its rows
    // start level with the theme's, so Tab reaches them after it).
    if (midi != nullptr)
    {
        // The column starts at x 406, 6 px past the base card's 400 px, with its heading on the
        // appearance heading's row.
        place (midiHeading, { kCardWidth + kMidiGutter, kAppearanceHeading.getY(), MidiSection::kWidth, kAppearanceHeading.getHeight() });
        // Its height runs from the theme row at 86 to just above the bottom row: 506 - 10 - 86 =
        // 410 px.
        place (*midi, { kCardWidth + kMidiGutter, kDark.getY(), MidiSection::kWidth, kAudio.getY() - kSeparatorGap - kDark.getY() });
    }

    place (titleLabel, kTitle);
    place (appearanceHeading, kAppearanceHeading);
    place (darkButton, kDark);
    place (lightButton, kLight);
    place (soundHeading, kSoundHeading);
    place (tunerHeading, kTunerHeading);
    for (size_t i = 0; i < parameterKnobs.size(); ++i)
        place (*parameterKnobs[i], kFirstKnob.translated ((int) i * kKnobPitch, 0));
    place (tunerKnob, kTunerKnob);
    place (cabinetHeading, kCabinetHeading);
    place (loadIrButton, kLoadIr);
    place (forgetIrButton, kForgetIr);
    place (irName, kIrName);
    place (irNote, kIrNote);
    place (manualHeading, kManualHeading);
    place (manualButton, kManual);
    place (manualNote, kManualNote);
    place (audioButton, kAudio);
    place (closeButton, kClose.translated (right, 0));
}

void SettingsPanel::paint (juce::Graphics& g)
{
    const auto card = gravelo::ui::centredCard (getWidth(), getHeight(), cardWidth(), kCardHeight);
    gravelo::ui::paintCard (g, getLocalBounds(), card);

    // Separators between the sections, and beside the MIDI column, in the outline's colour.
    g.setColour (Theme::line());
    // Each separator is one pixel high and spans the base card's content, 24 to 376, 10 px above
    // its heading; heading positions come from the last resized.
    for (auto* heading : { &soundHeading, &cabinetHeading, &manualHeading })
        g.fillRect (card.getX() + kManualHeading.getX(), heading->getY() - kSeparatorGap, kManualHeading.getWidth(), 1);
    if (midi != nullptr)
        g.fillRect (card.getX() + kCardWidth - kMidiGutter, card.getY() + kAppearanceHeading.getY(), 1, kAudio.getY() - kSeparatorGap - kAppearanceHeading.getY());
}
