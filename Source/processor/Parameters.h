#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The host-visible parameters: IDs, names, ranges, defaults and texts live here only.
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
} // namespace id

enum class Kind
{
    knob, // 0 .. 10, one decimal place
    trim, // dB, one decimal place followed by " dB"
    toggle
};

struct ParamInfo
{
    const char* id;
    const char* name;
    Kind kind;
    float minValue;
    float maxValue;
    float step;
    float defaultValue;    // toggles: 0 = off, 1 = on
    bool inPresets = true; // stored in and set by presets
};

// In parameter-index order, which hosts and the saved state see: a new one goes last.
inline constexpr std::array<ParamInfo, 12> kParams { {
    { id::comp, "Comp", Kind::knob, 0.0f, 10.0f, 0.01f, 8.0f },
    { id::ampDrive, "Amp Drive", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f },
    { id::ampPresence, "Amp Presence", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f },
    { id::ampBass, "Amp Bass", Kind::knob, 0.0f, 10.0f, 0.01f, 8.5f },
    { id::ampTreble, "Amp Treble", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f },
    { id::grind, "Grind", Kind::knob, 0.0f, 10.0f, 0.01f, 5.0f },
    { id::scoop, "Scoop", Kind::knob, 0.0f, 10.0f, 0.01f, 2.0f },
    { id::cab, "Cab Sim", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f },
    { id::grindOn, "Grind On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f },
    { id::input, "Input", Kind::trim, -24.0f, 24.0f, 0.1f, 0.0f, false },
    { id::output, "Output", Kind::trim, -24.0f, 12.0f, 0.1f, 0.0f, false },
    // The pedal's BYPASS, which hosts also get as the plug-in's own bypass.
    { id::bypass, "Bypass", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, false },
} };

inline constexpr int kVersionHint = 1;

// The info of a parameter ID, or nullptr when the ID is unknown.
const ParamInfo* find (const juce::String& paramId) noexcept;

juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace gravelo::params
