#pragma once

#include <juce_core/juce_core.h>

// Keys of the slider properties through which the view steers how a knob is drawn.
inline const juce::Identifier kAccentId { "accent" };
inline const juce::Identifier kFlatId { "flat" };
inline const juce::Identifier kBodyId { "bodyColour" };
inline const juce::Identifier kBipolarId { "bipolar" };
inline const juce::Identifier kScaleId { "scale" };
inline const juce::Identifier kSeedId { "wearSeed" };
inline const juce::Identifier kBarId { "barTop" };
inline const juce::Identifier kWornId { "worn" };
