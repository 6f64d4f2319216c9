#pragma once

#include "gui/lookandfeel/Palette.h"

#include <juce_graphics/juce_graphics.h>

// Base palette: the dark-theme values, fixed for the life of the process (Palette.h).
namespace Colours_
{
inline const juce::Colour line { palette::base::line };
inline const juce::Colour text { palette::base::text };
inline const juce::Colour dim { palette::base::dim };
inline const juce::Colour faint { palette::base::faint };
inline const juce::Colour amp { palette::base::amp };
inline const juce::Colour grind { palette::base::grind };
inline const juce::Colour comp { palette::base::comp };
inline const juce::Colour io { palette::base::io };
inline const juce::Colour good { palette::base::good };
} // namespace Colours_

// false: dark theme (the default), true: light theme. Message thread only.
extern bool gLightMode;

// Themed colours, evaluated against gLightMode at each use so nothing goes stale.
namespace Theme
{
inline juce::Colour pick (juce::Colour dark, juce::uint32 light) { return gLightMode ? juce::Colour (light) : dark; }
inline juce::Colour pick (palette::Themed c) { return juce::Colour (gLightMode ? c.light : c.dark); }

inline juce::Colour text() { return pick (Colours_::text, palette::theme::textLight); }
inline juce::Colour dim() { return pick (Colours_::dim, palette::theme::dimLight); }
inline juce::Colour line() { return pick (Colours_::line, palette::theme::lineLight); }
inline juce::Colour comp() { return pick (Colours_::comp, palette::theme::compLight); }
inline juce::Colour windowFill() { return pick (palette::theme::windowFill); }
inline juce::Colour fieldFill() { return pick (palette::theme::fieldFill); }
inline juce::Colour fieldOutline() { return pick (palette::theme::fieldOutline); }
// "On" text of the small top-panel buttons (TUNER, CAB, BYPASS, the arrows).
inline juce::Colour buttonOnText() { return pick (palette::theme::buttonOnText); }
// The keyboard focus ring: the amp teal, darkened on light paper to stay visible.
inline juce::Colour focusRing() { return pick (palette::theme::focusRing); }
// Meter bars, the knobs' pointers and the resizer's marks: white on dark, text on light.
inline juce::Colour levelInk() { return pick (palette::theme::levelInk); }
} // namespace Theme

// c under the pedal's warm light (c multiplied by 0xfff0e0), 80 % of the way there.
juce::Colour litPaint (juce::Colour c);

// Each of red, green and blue times 0.8, truncated: "on" ink that stays readable on light paper.
juce::Colour darkenedForLight (juce::Colour c);
