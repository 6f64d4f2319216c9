#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <string_view>

// The host-visible parameters, one row each: ID, name, range, default and texts, how the audio
// side smooths it, and what the pedal's screen shows of it. The processor, the presets, the
// pedal, the command-line tools and the tests walk these rows; nothing lists the parameters
// again. A new parameter goes last, so hosts' saved sessions keep their meaning.
namespace gravelo::params
{
namespace id
{
inline constexpr const char* comp = "comp";
inline constexpr const char* ampDrive = "ampDrive";
inline constexpr const char* ampPresence = "ampPresence";
inline constexpr const char* ampBass = "ampBass";
inline constexpr const char* ampTreble = "ampTreble";
inline constexpr const char* grind = "grind";
inline constexpr const char* scoop = "scoop";
inline constexpr const char* cab = "cab";
inline constexpr const char* grindOn = "grindOn";
inline constexpr const char* input = "input";
inline constexpr const char* output = "output";
inline constexpr const char* bypass = "bypass";
inline constexpr const char* gate = "gate";
inline constexpr const char* blend = "blend";
} // namespace id

enum class Kind
{
    knob, // 0 .. 10, one decimal place
    trim, // dB, one decimal place followed by " dB"
    toggle,
    threshold, // dBFS as a trim reads, except that the lowest value is "Off"
    percent    // whole numbers followed by " %"
};

// The colour a control's ink takes: named here, its values live in the GUI's palette.
enum class Accent
{
    none,
    io,
    comp,
    amp,
    grind
};

// Which control stands for the parameter on the pedal, and where it sits.
enum class Control
{
    topKnob,   // a flat knob in the top panel, left to right: slot 0 left of the compressor, 1 the compressor, 2 the right end
    largeKnob, // the pedal's upper row, slots left to right
    smallKnob, // the pedal's lower row, slots left to right
    button,    // a small button of the top panel
    inkSwitch, // the grind channel's power switch, printed beside its knob's title
    cardKnob   // a knob of the settings card, in one row, slots left to right
};

struct Screen
{
    const char* title;   // printed on the pedal
    const char* tooltip; // what it does (a knob's tooltip adds its value)
    Accent accent;
    Control control;
    int slot;
};

struct ParamInfo
{
    const char* id;
    const char* name;
    Kind kind;
    float minValue;
    float maxValue;
    float step;
    float defaultValue;  // toggles: 0 = off, 1 = on
    bool inPresets;      // stored in and set by presets
    double rampSeconds;  // the audio side glides this long to a new value; 0: taken as it is
    const char* gatedBy; // a switch that holds the smoothed value at 0 while off, or nullptr
    Screen screen;
};

inline constexpr double kKnobRamp = 0.05, kGrindRamp = 0.03, kCabRamp = 0.08;

// In parameter-index order, which hosts and the saved state see.
inline constexpr std::array<ParamInfo, 14> kParams { {
    { id::comp, "Comp", Kind::knob, 0.0f, 10.0f, 0.01f, 8.0f, true, kKnobRamp, nullptr, { "COMP", "Compression, with automatic make-up gain", Accent::comp, Control::topKnob, 1 } },
    { id::ampDrive, "Amp Drive", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f, true, kKnobRamp, nullptr, { "DRIVE", "How hard the amp channel is driven", Accent::amp, Control::largeKnob, 0 } },
    { id::ampPresence, "Amp Presence", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f, true, kKnobRamp, nullptr, { "PRESENCE", "Upper-mid bite of the amp channel", Accent::amp, Control::smallKnob, 2 } },
    { id::ampBass, "Amp Bass", Kind::knob, 0.0f, 10.0f, 0.01f, 8.5f, true, kKnobRamp, nullptr, { "BASS", "Low end of the amp channel", Accent::amp, Control::smallKnob, 0 } },
    { id::ampTreble, "Amp Treble", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f, true, kKnobRamp, nullptr, { "TREBLE", "Top end of the amp channel", Accent::amp, Control::smallKnob, 1 } },
    { id::grind, "Grind", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f, true, kGrindRamp, id::grindOn, { "GRIND", "Distortion of the grind channel", Accent::grind, Control::largeKnob, 1 } },
    { id::scoop, "Scoop", Kind::knob, 0.0f, 10.0f, 0.01f, 2.0f, true, kKnobRamp, nullptr, { "SCOOP", "Cuts the mids", Accent::amp, Control::smallKnob, 3 } },
    { id::cab, "Cab Sim", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, true, kCabRamp, nullptr, { "CAB", "Cab: speaker cabinet simulation", Accent::comp, Control::button, 1 } },
    { id::grindOn, "Grind On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, true, 0.0, nullptr, { "", "Grind on/off: adds the grind channel to the amp channel", Accent::grind, Control::inkSwitch, 0 } },
    { id::input, "Input", Kind::trim, -24.0f, 24.0f, 0.1f, 0.0f, false, kKnobRamp, nullptr, { "INPUT", "Level into the pedal", Accent::io, Control::topKnob, 0 } },
    { id::output, "Output", Kind::trim, -24.0f, 12.0f, 0.1f, 0.0f, false, kKnobRamp, nullptr, { "OUTPUT", "Level out of the pedal", Accent::io, Control::topKnob, 2 } },
    // Hosts also get it as the plug-in's own bypass.
    { id::bypass, "Bypass", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, false, 0.0, nullptr, { "BYPASS", "Bypass: the dry signal passes through", Accent::comp, Control::button, 2 } },
    // -80 is Off, the default, so that the gate's default leaves the chain as it was. Left out of
    // presets like the trims: where it belongs depends on the bass and its hum, not the sound.
    // The gate opens and closes at once and fades by itself: no ramp.
    { id::gate, "Gate", Kind::threshold, -80.0f, -20.0f, 0.5f, -80.0f, false, 0.0, nullptr, { "GATE", "Noise gate: silences what stays below this level between notes", Accent::io, Control::cardKnob, 0 } },
    { id::blend, "Blend", Kind::percent, 0.0f, 100.0f, 1.0f, 0.0f, true, kKnobRamp, nullptr, { "BLEND", "Clean blend: the dry input under the processed sound", Accent::io, Control::cardKnob, 1 } },
} };

inline constexpr int kNumParams = (int) kParams.size();

inline constexpr int indexOf (std::string_view paramId)
{
    for (int i = 0; i < kNumParams; ++i)
        if (paramId == kParams[(size_t) i].id)
            return i;
    return -1;
}

// Parameter indices by name, for code that runs one parameter's stage.
namespace index
{
inline constexpr int comp = indexOf (id::comp), ampDrive = indexOf (id::ampDrive), ampPresence = indexOf (id::ampPresence),
                     ampBass = indexOf (id::ampBass), ampTreble = indexOf (id::ampTreble), grind = indexOf (id::grind),
                     scoop = indexOf (id::scoop), cab = indexOf (id::cab), grindOn = indexOf (id::grindOn),
                     input = indexOf (id::input), output = indexOf (id::output), bypass = indexOf (id::bypass),
                     gate = indexOf (id::gate), blend = indexOf (id::blend);
} // namespace index

inline constexpr int kVersionHint = 1;

// The gate's lowest value: the gate is off.
inline constexpr bool isGateOff (float thresholdDb) noexcept
{
    return thresholdDb <= kParams[(size_t) index::gate].minValue;
}

// The info of a parameter ID, or nullptr when the ID is unknown.
const ParamInfo* find (const juce::String& paramId) noexcept;

// Every parameter ID, separated by spaces (for help texts and scripts).
juce::String allIds();

juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace gravelo::params
