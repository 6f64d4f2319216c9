#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour the pedal draws, named by the part of the screen it belongs to, with its dark and
// light values where the theme changes it. Drawing code asks for a name here (or for the base
// palette Colours_ and the themed accessors of Theme, Theme.h, which are made from these) and
// never writes a colour value of its own. Values are 0xAARRGGBB.
namespace palette
{
// A colour of each theme; gLightMode picks (Theme::pick).
struct Themed
{
    juce::uint32 dark, light;
};

// The base colours, the same in both themes.
namespace base
{
inline constexpr juce::uint32 line = 0xff26282d, text = 0xfff1efe9, dim = 0xff8a8d95, faint = 0xff5d6068;
inline constexpr juce::uint32 amp = 0xff58c4b4, grind = 0xffff5a4e, comp = 0xffffb547, io = 0xffd8dae0, good = 0xff4fd18b;
// The light of the scene: a warm white, for highlights and glints.
inline constexpr juce::uint32 warmWhite = 0xfffff0e0;
// Printed on the pedal: the ink of its lettering and markings, and the white under the warm light.
inline constexpr juce::uint32 ink = 0xffe9e5dc;
} // namespace base

// What Theme's accessors give.
namespace theme
{
inline constexpr juce::uint32 textLight = 0xff1a1917, dimLight = 0xff4f4b45, lineLight = 0xffb3aea5, compLight = 0xffd4820a;
inline constexpr Themed windowFill { 0xff17181b, 0xfff6f4ef };
inline constexpr Themed fieldFill { 0xff1c1d21, 0xfffbfaf7 };
inline constexpr Themed fieldOutline { 0xff303237, 0xff9e988e };
inline constexpr Themed buttonOnText { 0xffffffff, 0xffa36407 };
inline constexpr Themed focusRing { base::amp, 0xff35766c };
// The marks that show levels (meters, the knobs' pointers, the resizer): white on dark, text on light.
inline constexpr Themed levelInk { 0xffffffff, textLight };
} // namespace theme

// Around the pedal: the editor's own background.
namespace window
{
inline constexpr juce::uint32 background = 0xff131315;
} // namespace window

// Buttons, switches, fields, menus, tooltips and dialogs.
namespace controls
{
inline constexpr Themed hoverOutline { 0xff4a4c53, 0xff6c665d };
// Buttons on the cards, which stay dark in both themes.
inline constexpr juce::uint32 cardButtonFill = 0xff1c1d21, cardButtonOutline = 0xff303237, cardButtonHoverOutline = 0xff4a4c53;
// The slide switch when off.
inline constexpr juce::uint32 switchTrackOff = 0xff24262b, switchTrackOutlineOff = 0xff4a4c53, switchThumbOff = 0xffa6a9b0;
// Menus follow the theme. Alpha 0xfe, not 0xff: JUCE then keeps a menu's rounded corners clear.
inline constexpr Themed menuFill { 0xfe17181b, 0xfef6f4ef };
inline constexpr Themed menuHighlight { 0xff2a2d33, 0xffe2ddd4 };
inline constexpr Themed menuHighlightText { 0xffffffff, 0xff1a1917 };
inline constexpr Themed menuOutline { 0xff303237, 0xffb3aea5 };
inline constexpr juce::uint32 tooltipFill = 0xf0141518, tooltipOutline = 0xff34363c;
inline constexpr juce::uint32 dialogFill = 0xff17181b, dialogOutline = 0xff34363c;
inline constexpr juce::uint32 fieldFill = 0xff1c1d21, fieldOutline = 0xff303237, fieldFocusOutline = 0xff4a4c53;
// A knob's value box while typed into.
inline constexpr juce::uint32 valueBoxFill = 0xff17181b, valueBoxFocusOutline = 0xff3a3c42;
inline constexpr juce::uint32 textSelection = 0x40ffffff;
} // namespace controls

// The knobs: their scale, dials and caps.
namespace knobs
{
inline constexpr Themed trackUnlit { 0xff3a3b40, 0xffaaa49a };
inline constexpr Themed flatCap { 0xff36373c, 0xfffdfcfa };
inline constexpr juce::uint32 flatCapRimLight = 0xff9e988e;
inline constexpr juce::uint32 accentAbsent = 0xffffffff, accentDisabled = 0xff3d3a35;
inline constexpr juce::uint32 scaleTick = 0xff6b6e76, scaleMinorTick = 0xff44464d, scaleNumber = 0xff8e9199;
inline constexpr juce::uint32 barBody = 0xff111113, barTopLit = 0xff1e1f22, barTopShaded = 0xff111214;
inline constexpr juce::uint32 barChip = 0xff141517, barShade = 0x99141517, barShadeEnd = 0x00141517;
inline constexpr juce::uint32 capBody = 0xff141416, capBase = 0xff0a0a0b;
inline constexpr juce::uint32 skirtLit = 0xff232327, skirtShaded = 0xff0c0c0e, topLit = 0xff19191c, topShaded = 0xff131315;
inline constexpr juce::uint32 wornExposed = 0xff5a4c49;
inline constexpr juce::uint32 groove = 0xff050506, pointerChip = 0xff0b0b0c, pointerShade = 0x8c0b0b0c, pointerShadeEnd = 0x000b0b0c;
// The grind knob's dark red body.
inline constexpr juce::uint32 grindBody = 0xff3c0b0c;
} // namespace knobs

// The tuner read-out on the pedal's face.
namespace tuner
{
inline constexpr juce::uint32 slotFill = 0xff0b0c0e, unlitArrow = 0xff4a4d55;
inline constexpr juce::uint32 unlitCentreBar = 0xff3d6a5c, unlitMajorBar = 0xff50545c, unlitMinorBar = 0xff363940;
} // namespace tuner

// Signs on the pedal: the gate's lamp under INPUT while the gate closes, and the shade the pedal
// takes on while bypassed (its ink and knobs dim, the enclosure with them).
namespace signs
{
inline constexpr Themed gateLamp { base::comp, theme::compLight };
inline constexpr juce::uint32 bypassShade = 0x99000000;
} // namespace signs

// The enclosure's artwork: paint, wear, screws, jacks and the maker's mark.
namespace enclosure
{
inline constexpr juce::uint32 body = 0xff242529, tint = 0xff3a3b40, tintWarmth = 0xff4a3a28;
inline constexpr juce::uint32 pitShadow = 0x800e0f11, inkPit = 0x8c0e0f11, inkPitLight = 0x40fff0e0;
inline constexpr juce::uint32 bareMetal = 0xffc9ccd2, wornMetal = 0xffa3a6ad, scratchGlint = 0x05fff0e0;
inline constexpr juce::uint32 screwSinkDark = 0xff0d0d0f, screwSinkLight = 0xff6c6e73, screwSinkMid = 0xff2a2b2e;
inline constexpr juce::uint32 screwHeadLit = 0xff9fa3aa, screwHeadShaded = 0xff45474c, screwSlot = 0xff1e1f22;
inline constexpr juce::uint32 screwSlotShadow = 0xd926272a, screwSlotGlint = 0x2efff0e0, screwSlotLight = 0x38fff0e0;
inline constexpr juce::uint32 jackTop = 0xffe4e6e9, jackBottom = 0xff4a4d52, jackBand1 = 0xffb9bdc3, jackBand2 = 0xff7d8188;
inline constexpr juce::uint32 jackBand3 = 0xff9da1a8, jackBand4 = 0xff62666c, jackHoleTop = 0xff232528, jackHoleBottom = 0xff6a6e74;
inline constexpr juce::uint32 markShadow = 0xff2a2724, markHalo = 0x382a2b2f, markHaloEnd = 0x002a2b2f, markDim = 0x59141416;
inline constexpr juce::uint32 markChip = 0xff2b2c30;
} // namespace enclosure
} // namespace palette
