// The pedal's children: creation, wiring to the processor, the properties the look-and-feel
// draws them by, and their themed colours.
#include "gui/view/VextromBassView.h"

#include "gui/panels/AudioPanel.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/KnobProperties.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/UiSettingsFile.h"
#include "util/FolderReveal.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

namespace id = gravelo::params::id;

namespace
{
// Passed as the scale of the six pedal-body knobs; a non-empty scale makes setupKnob treat a knob
// as printed, while the three top-band knobs pass an empty one.
constexpr const char* kPedalScale = "0,1,2,3,4,5,6,7,8,9,10";
// Stored on the grind slider as an ARGB int64 under kBodyId, since a property value holds no
// Colour.
const juce::Colour kGrindBody { palette::knobs::grindBody };
// Opacity of the grind knob while its switch is off; see applyGrindAppearance.
constexpr float kGrindOffAlpha = 0.45f;
// Handed to setMouseDragSensitivity, so a drag of about 240 pixels sweeps a knob from one end to
// the other.
constexpr int kDragPixelsFullRange = 240;

// A stable per-title seed for the knob's wear, 1 .. 100000.
int wearSeedFor (const juce::String& title)
{
    // The mask clears the sign bit so a negative hash cannot give a negative remainder. For
    // example, a hash of -5 masks to 2147483643, which leaves 83643 modulo 100000, giving a seed
    // of 83644.
    return (title.hashCode() & 0x7fffffff) % 100000 + 1;
}
} // namespace

// The three callbacks hand the caller's answer function on to the view's own dialogs, which call
// it with the user's choice.
VextromBassView::VextromBassView (VextromBassProcessor& p)
    : processor (p),
      history (p),
      revealFolder ([] (const juce::File& folder) { gravelo::revealInFileManager (folder); }),
      confirmReplace ([this] (const juce::String& name, std::function<void (bool)> answer) { askToReplace (name, std::move (answer)); }),
      confirmDelete ([this] (const juce::String& name, std::function<void (bool)> answer) {
          // deletePrompt is the slot the delete question is shown in; the answer is passed on
          // untouched.
          askFirst (deletePrompt, "Delete \"" + name + "\"?", "It goes to the trash, where it can be restored.", "Delete", std::move (answer));
      })
{
    // The theme comes first: everything below takes its colours from it.
    // Through the notifier: other open views follow what the file says now.
    if (const auto light = gravelo::ui::readLightMode (gravelo::ui::uiSettingsFile()))
        themeNotifier->setLightMode (*light);
    // Kept in step with removeChangeListener in the destructor; theme changes from other views
    // arrive through it.
    themeNotifier->addChangeListener (this);
    // A saved reference pitch, if the settings file holds one, is set before the listener is
    // added.
    if (const auto hz = gravelo::ui::readTunerReference (gravelo::ui::uiSettingsFile()))
        tunerReference->setHz (*hz);
    tunerReference->addChangeListener (this);
    // The tuner starts with whatever reference is current, saved or not.
    tuner.setReferenceHz ((float) tunerReference->hz());
    // Colours are applied before the look-and-feel is installed, so every child added below draws
    // in the chosen theme from the start.
    lookAndFeel.applyThemeColours();
    setLookAndFeel (&lookAndFeel);

    siteLink.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    siteLink.setName ("Drovane logo");
    addAndMakeVisible (siteLink);

    // The top-band knobs get an empty scale, so they take theme colours, which applyThemedColours
    // replaces when the theme changes; INPUT and OUTPUT are bipolar.
    setupKnob (inputKnob, id::input, "INPUT", Colours_::io, {}, true);
    setupKnob (compKnob, id::comp, "COMP", Theme::comp(), {}, false);
    setupKnob (outputKnob, id::output, "OUTPUT", Colours_::io, {}, true);
    for (auto* knob : { &inputKnob, &compKnob, &outputKnob })
        knob->slider.getProperties().set (kFlatId, true);

    inMeter.setName ("IN meter");
    outMeter.setName ("OUT meter");
    grMeter.setName ("GR meter");
    for (auto* meter : { &inMeter, &outMeter, &grMeter })
        addAndMakeVisible (meter);

    presetBox.setName ("Presets");

    grCaption.setText ("GR", juce::dontSendNotification);
    grCaption.setFont (Fonts::bold (11.0f));
    grValue.setText ("0 dB", juce::dontSendNotification);
    grValue.setFont (Fonts::medium (13.0f));
    for (auto* label : { &grCaption, &grValue })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setBorderSize (juce::BorderSize<int> (0));
        addAndMakeVisible (label);
    }

    // Filled once here so the box already has its items when the first timer tick selects the
    // current preset's id.
    rebuildPresetMenu();
    // The menu lists the folder as it is when it opens.
    presetBox.onPopupOpening = [this] { rebuildPresetMenu(); };
    presetBox.onPopupResult = [this] (int itemId) { onPopupResult (itemId); };
    presetBox.onChange = [this] { onPresetChosen(); };
    addAndMakeVisible (presetBox);

    prevButton.onClick = [this] { stepPreset (-1); };
    nextButton.onClick = [this] { stepPreset (+1); };
    // The casts give the initializer list a single element type across the different button
    // classes.
    for (juce::Component* c : { (juce::Component*) &prevButton, (juce::Component*) &nextButton,
                                (juce::Component*) &bypassButton, (juce::Component*) &tunerButton,
                                (juce::Component*) &cabButton })
        addAndMakeVisible (c);

    tunerButton.setClickingTogglesState (true);
    // Set without notification, so onClick does not run and the processor's flag is not written
    // back.
    tunerButton.setToggleState (processor.tunerOn.load(), juce::dontSendNotification);
    tunerButton.onClick = [this] {
        const bool on = tunerButton.getToggleState();
        if (on)
            processor.pitchDetector.clearWindow(); // no note from before it was hidden
        // Stored only after the window is cleared, so the detector turns on with no leftover
        // samples.
        processor.tunerOn.store (on);
        // Swaps the pedal knobs for the tuner read-out and the mute toggle.
        setTunerVisible (on);
    };

    muteToggle.setColour (juce::ToggleButton::tickColourId, Colours_::good);
    muteToggle.setToggleState (processor.tunerMutes.load(), juce::dontSendNotification);
    muteToggle.onClick = [this] { processor.tunerMutes.store (muteToggle.getToggleState()); };
    // Left hidden here; setTunerVisible is the only place that shows it.
    addChildComponent (muteToggle); // shown only with the tuner

    cabButton.setClickingTogglesState (true);
    // The attachment sets the button from the cab parameter and sends its clicks back to it, so
    // the button needs toggling turned on before this line.
    cabAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, id::cab, cabButton);
    chooseCabinetIrFile = [this] (std::function<void (const juce::File&)> chosen) { launchCabinetIrChooser (std::move (chosen)); };

    settingsButton.onClick = [this] { showSettingsPanel(); };
    addAndMakeVisible (settingsButton);

    bypassButton.setClickingTogglesState (true);
    // A flag the look-and-feel reads when it draws this button's caption.
    bypassButton.getProperties().set ("smallText", true);
    tunerButton.caption = "TUNER";
    cabButton.caption = "CAB";
    // The host's own bypass switch too.
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, id::bypass, bypassButton);

    setupKnob (driveKnob, id::ampDrive, "DRIVE", Colours_::amp, kPedalScale, false);
    setupKnob (grindKnob, id::grind, "GRIND", Colours_::grind, kPedalScale, false);
    setupKnob (bassKnob, id::ampBass, "BASS", Colours_::amp, kPedalScale, false);
    setupKnob (trebleKnob, id::ampTreble, "TREBLE", Colours_::amp, kPedalScale, false);
    setupKnob (presenceKnob, id::ampPresence, "PRESENCE", Colours_::amp, kPedalScale, false);
    setupKnob (scoopKnob, id::scoop, "SCOOP", Colours_::amp, kPedalScale, false);

    for (auto* knob : { &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        knob->label.setFont (Fonts::bold (15.0f));
    grindKnob.label.setColour (juce::Label::textColourId, Colours_::grind);
    // With kWornId, this gives only the grind knob a body colour of its own and a worn finish.
    grindKnob.slider.getProperties().set (kBodyId, (juce::int64) kGrindBody.getARGB());
    grindKnob.slider.getProperties().set (kWornId, true);
    // The four small knobs carry kBarId; DRIVE and GRIND do not.
    for (auto* knob : { &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        knob->slider.getProperties().set (kBarId, true);

    grindButton.inkStyle = true;
    grindButton.setColour (juce::TextButton::buttonOnColourId, Colours_::grind);
    grindButton.setClickingTogglesState (true);
    grindAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, id::grindOn, grindButton);
    // The knob's look is reapplied every time the switch reports a state change, whether from a
    // click or from the parameter.
    grindButton.onStateChange = [this] { applyGrindAppearance(); };
    addAndMakeVisible (grindButton);
    applyGrindAppearance(); // the attachment has already set the state

    // Over the pedal's controls; the cards and dialogs come above them when they open.
    addChildComponent (gateLamp);
    // Hidden children, added after the pedal's controls so they lie on top of them.
    addChildComponent (bypassShade);

    // Runs only once every control exists, because it recolours them.
    applyThemedColours();
    setUpKeyboard();
    setUpTooltips();
    setUpMidiControl();
    showCabinetIrState();
    // Both registrations are undone in the destructor; focusWatch drives the focus ring.
    juce::Desktop::getInstance().addFocusChangeListener (&focusWatch);
    juce::Desktop::getInstance().addGlobalMouseListener (&focusWatch);

    // Sizing comes last: resized places and hides children that must already exist.
    setSize (kDesignWidth, kDesignHeight);
    // Stopped first thing in the destructor's teardown, before any child is destroyed.
    startTimer (kTickMs);
}

VextromBassView::~VextromBassView()
{
    themeNotifier->removeChangeListener (this);
    // The processor outlives its editor, so its midiControl hooks are emptied here.
    processor.midiControl.presetLoadRunner = nullptr;
    processor.midiControl.onAction = nullptr;
    tunerReference->removeChangeListener (this);
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (&windowKeys);
    juce::Desktop::getInstance().removeFocusChangeListener (&focusWatch);
    juce::Desktop::getInstance().removeGlobalMouseListener (&focusWatch);
    // The audio panel made our look-and-feel the process default: hand the old one back first.
    if (savedDefaultLookAndFeel != nullptr)
    {
        audioPanel.reset();
        fileCard.reset();
        // Restored only when a saved default exists, and then cleared so this block cannot run
        // twice.
        juce::LookAndFeel::setDefaultLookAndFeel (savedDefaultLookAndFeel);
        savedDefaultLookAndFeel = nullptr;
    }

    // Stopping the timer before the panels and dialogs go means timerCallback cannot touch
    // half-destroyed members.
    stopTimer();
    // JUCE requires that no component still uses a look-and-feel when it is destroyed, and
    // lookAndFeel is a member of this view.
    setLookAndFeel (nullptr);
    audioPanel.reset();
    settingsPanel.reset();
    replacePrompt.reset();
    saveDialog.reset();
    cabinetIrNote.reset();
    cabinetIrChooser.reset();
    finishedDialogs.clear();

    // The look-and-feel outlives every child but must not keep pointing into this view.
    if (lookAndFeel.inkOwner == this)
    {
        lookAndFeel.inkImage = nullptr;
        lookAndFeel.inkOwner = nullptr;
    }
}

// Scale, seed, accent and bipolar flag go into the slider's properties for the look-and-feel to
// draw by; the attachment is made after the slider is styled.
void VextromBassView::setupKnob (Knob& knob, const char* parameterId, const juce::String& title, juce::Colour accent,
                                 const juce::String& scale, bool bipolar)
{
    auto& slider = knob.slider;
    auto& props = slider.getProperties();
    props.set (kScaleId, scale);
    props.set (kSeedId, wearSeedFor (title));

    // A 270-degree sweep from seven-thirty to four-thirty.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Start is 1.25π (225°) and end is 2.75π (495°), a span of 1.5π, or 270°. With stopAtEnd set
    // to true, dragging past either end does not wrap round.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);

    props.set (kAccentId, (juce::int64) accent.getARGB());
    props.set (kBipolarId, bipolar);

    // An editable box of 90 by 18, the same as kValueBoxWidth and kValueBoxHeight in the layout
    // code.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);

    const bool printed = scale.isNotEmpty(); // pedal body knobs keep fixed colours in both themes
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    // Printed knobs keep Colours_::dim in both themes; the others take Theme::dim, which
    // applyThemedColours renews.
    slider.setColour (juce::Slider::textBoxTextColourId, printed ? Colours_::dim : Theme::dim());
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (palette::controls::textSelection));

    if (auto* param = processor.apvts.getParameter (parameterId))
    {
        // getDefaultValue is normalised, so it is clamped to 0..1 and converted to a real value.
        // If the parameter is missing, Alt-double-click does nothing.
        const auto defaultNormalised = juce::jlimit (0.0f, 1.0f, param->getDefaultValue());
        slider.setDoubleClickReturnValue (true, param->getNormalisableRange().convertFrom0to1 (defaultNormalised),
                                          juce::ModifierKeys::altModifier);
    }

    slider.setMouseDragSensitivity (kDragPixelsFullRange);
    // With velocity mode off, the value moves in proportion to pixels dragged, at the 240-pixel
    // sensitivity.
    slider.setVelocityBasedMode (false);
    slider.setName (title);
    addAndMakeVisible (slider);

    auto& label = knob.label;
    label.setText (title, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (Fonts::bold (13.0f));
    label.setColour (juce::Label::textColourId, printed ? Colours_::text : Theme::text());
    // The title lets clicks through to whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    knob.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.apvts, parameterId, slider);

    if (printed)
    {
        label.getProperties().set ("ink", true);
        // The value box is a Label child of the slider, so it is tagged "ink" as well as the
        // title.
        for (auto* child : slider.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                box->getProperties().set ("ink", true);
    }
}

void VextromBassView::applyGrindAppearance()
{
    const bool on = grindButton.getToggleState();
    // When the switch is off, the title fades to the faint colour and the slider to 45% opacity;
    // when it is on, both are fully restored.
    grindKnob.label.setColour (juce::Label::textColourId, on ? Colours_::grind : Colours_::faint);
    grindKnob.slider.setAlpha (on ? 1.0f : kGrindOffAlpha);
}

void VextromBassView::applyThemedColours()
{
    // The three colours are read once from the current theme.
    const auto text = Theme::text(), dim = Theme::dim(), comp = Theme::comp();

    // Only the top-band knobs are recoloured; the pedal-body knobs keep their printed colours.
    for (auto* knob : { &inputKnob, &compKnob, &outputKnob })
    {
        knob->label.setColour (juce::Label::textColourId, text);
        knob->slider.setColour (juce::Slider::textBoxTextColourId, dim);
    }
    // This overwrites the accent setupKnob stored, so the COMP arc follows the theme.
    compKnob.slider.getProperties().set (kAccentId, (juce::int64) comp.getARGB());

    grCaption.setColour (juce::Label::textColourId, dim);
    grValue.setColour (juce::Label::textColourId, dim);
    presetBox.setColour (juce::ComboBox::textColourId, text);

    for (auto* button : { &bypassButton, &prevButton, &nextButton })
    {
        button->setColour (juce::TextButton::textColourOffId, text);
        button->setColour (juce::TextButton::textColourOnId, Theme::buttonOnText());
    }

    // TUNER, BYPASS and CAB all use the comp colour when they are on.
    for (juce::Button* button : { (juce::Button*) &tunerButton, (juce::Button*) &bypassButton, (juce::Button*) &cabButton })
        button->setColour (juce::TextButton::buttonOnColourId, comp);
}

void VextromBassView::refreshTheme()
{
    // The look-and-feel is updated first, then the children's own colour overrides.
    lookAndFeel.applyThemeColours();
    applyThemedColours();
    // The read-out's colour follows its value: a held reduction stays in the comp colour.
    grValue.setColour (juce::Label::textColourId, juce::roundToInt (grDisplayDb) > 0 ? Theme::comp() : Theme::dim());
    // Both cached images are emptied so they are painted again in the new colours.
    backdropImage = {};
    underlayImage = {};

    repaint();
    for (auto* child : getChildren())
        child->repaint();
}
