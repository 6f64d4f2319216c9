#pragma once

#include <juce_graphics/juce_graphics.h>

// Base palette: the dark-theme values, fixed for the life of the process.
namespace Colours_
{
inline const juce::Colour line { 0xff26282du };
inline const juce::Colour text { 0xfff1efe9u };
inline const juce::Colour dim { 0xff8a8d95u };
inline const juce::Colour faint { 0xff5d6068u };
inline const juce::Colour amp { 0xff58c4b4u };
inline const juce::Colour grind { 0xffff5a4eu };
inline const juce::Colour comp { 0xffffb547u };
inline const juce::Colour io { 0xffd8dae0u };
inline const juce::Colour good { 0xff4fd18bu };
} // namespace Colours_

// false: dark theme (the default), true: light theme. Message thread only.
extern bool gLightMode;

// Themed colours, evaluated against gLightMode at each use so nothing goes stale.
namespace Theme
{
inline juce::Colour pick (juce::Colour dark, juce::uint32 light) { return gLightMode ? juce::Colour (light) : dark; }

inline juce::Colour text() { return pick (Colours_::text, 0xff1a1917u); }
inline juce::Colour dim() { return pick (Colours_::dim, 0xff4f4b45u); }
inline juce::Colour line() { return pick (Colours_::line, 0xffb3aea5u); }
inline juce::Colour comp() { return pick (Colours_::comp, 0xffd4820au); }
inline juce::Colour windowFill() { return pick (juce::Colour (0xff17181bu), 0xfff6f4efu); }
inline juce::Colour fieldFill() { return pick (juce::Colour (0xff1c1d21u), 0xfffbfaf7u); }
inline juce::Colour fieldOutline() { return pick (juce::Colour (0xff303237u), 0xff9e988eu); }
// "On" text of the small top-panel buttons (TUNER, CAB, BYPASS, the arrows).
inline juce::Colour buttonOnText() { return pick (juce::Colours::white, 0xffa36407u); }
// The keyboard focus ring: the amp teal, darkened on light paper to stay visible.
inline juce::Colour focusRing() { return pick (Colours_::amp, 0xff35766cu); }
} // namespace Theme

// c under the pedal's warm light (c multiplied by 0xfff0e0), 80 % of the way there.
juce::Colour litPaint (juce::Colour c);

// Each of red, green and blue times 0.8, truncated: "on" ink that stays readable on light paper.
juce::Colour darkenedForLight (juce::Colour c);
