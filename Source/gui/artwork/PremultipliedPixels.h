#pragma once

#include <juce_graphics/juce_graphics.h>
#include "gui/lookandfeel/Palette.h"

// Pixels written one by one into ARGB images, as juce::Image::setPixelAt would store them,
// but through a BitmapData row pointer instead of a lookup per pixel.
namespace artwork
{
inline constexpr juce::uint32 kWarmWhite = palette::base::warmWhite;

// rgb at an 8-bit alpha, premultiplied: each channel (c * alpha + 127) >> 8, except that an
// opaque pixel keeps its channels untouched (255 would otherwise turn into 254).
inline juce::PixelARGB premultipliedPixel (juce::Colour rgb, int alpha) noexcept
{
    const auto a = (juce::uint32) juce::jlimit (0, 255, alpha);
    auto channel = [a] (juce::uint8 c) { return a == 255 ? c : (juce::uint8) ((c * a + 127) >> 8); };
    return juce::PixelARGB ((juce::uint8) a, channel (rgb.getRed()), channel (rgb.getGreen()), channel (rgb.getBlue()));
}

// A float alpha as the framework rounds it for a colour: round(255 a), a clamped to 0..1.
inline int alphaByte (float a) noexcept
{
    return a <= 0.0f ? 0 : (a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f));
}

inline juce::PixelARGB* pixelAt (const juce::Image::BitmapData& data, int x, int y) noexcept
{
    return (juce::PixelARGB*) data.getPixelPointer (x, y);
}
} // namespace artwork
