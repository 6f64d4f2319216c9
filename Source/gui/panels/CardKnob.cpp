/*
 * Builds a settings-card knob from a KnobSlider and a title label. The constructor tags the slider
 * with the properties the look-and-feel draws from, then sets its rotary sweep and value box.
 * attachTo binds it to a parameter, and resized stacks the title above the dial. applyColours
 * reads the theme's text and dim colours, so it must be called again after a theme switch.
 */
#include "gui/panels/CardKnob.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/KnobProperties.h"
#include "gui/lookandfeel/Theme.h"

CardKnob::CardKnob (const juce::String& titleText, juce::Colour accent, const juce::String& description)
{
    auto& props = slider.getProperties();
    props.set (kFlatId, true);
    // Stored as int64 so ARGB values above 0x7fffffff stay positive inside the var.
    props.set (kAccentId, (juce::int64) accent.getARGB());
    props.set (kBipolarId, false);
    // Masking the sign bit keeps the remainder non-negative, so the seed lies in 1 to 100000. The
    // same title always gives the same seed.
    props.set (kSeedId, (titleText.hashCode() & 0x7fffffff) % 100000 + 1);

    // The pedal's 270-degree sweep from seven-thirty to four-thirty.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The sweep spans 2.75π − 1.25π = 1.5π, which is 270 degrees. With the last argument true,
    // dragging stops at both ends rather than wrapping.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, kValueHeight);
    slider.setMouseDragSensitivity (kDragPixelsFullRange);
    slider.setVelocityBasedMode (false);
    slider.setName (titleText);
    slider.setDescription (description);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (palette::controls::textSelection));
    addAndMakeVisible (slider);

    title.setText (titleText, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setFont (Fonts::bold (12.0f));
    title.setBorderSize ({});
    // Clicks on the title pass through to whatever lies beneath.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);

    applyColours();
}

CardKnob::~CardKnob() = default;

void CardKnob::attachTo (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId)
{
    auto* param = parameters.getParameter (parameterId);
    // An unknown id leaves the knob unattached, with no default and no key steps set.
    if (param == nullptr)
        return;

    const auto& range = param->getNormalisableRange();
    // The default is clamped to 0..1 before being converted to the parameter's range; Alt-click
    // returns the knob there.
    slider.setDoubleClickReturnValue (true, range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, param->getDefaultValue())),
                                      juce::ModifierKeys::altModifier);
    // A tenth would snap back to the same value on a coarser knob: two of its steps, one with Shift.
    if (range.interval > KnobSlider::kStep)
        slider.setKeySteps (2.0 * range.interval, range.interval);
    // A second call replaces the previous attachment, which is destroyed.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterId, slider);
}

void CardKnob::resized()
{
    auto area = getLocalBounds();
    // From the top: a 16-pixel title, a 2-pixel gap, then the slider, whose lowest 18 pixels hold
    // the value box.
    title.setBounds (area.removeFromTop (kTitleHeight));
    area.removeFromTop (kTitleGap);
    slider.setBounds (area);
}

void CardKnob::applyColours()
{
    title.setColour (juce::Label::textColourId, Theme::text());
    slider.setColour (juce::Slider::textBoxTextColourId, Theme::dim());
}
