#pragma once

#include "gui/lookandfeel/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace guitest
{
// Every GUI test starts and ends in the dark theme, whatever a failing test left behind.
class ThemeGuard : public ::testing::Test
{
protected:
    void SetUp() override { gLightMode = false; }
    void TearDown() override { gLightMode = false; }
};

// Paints c (and its children) into a fresh transparent ARGB image at 1:1.
inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// A click as JUCE makes one: posted, then delivered by the message loop, which also runs
// whatever the click posts in turn.
inline void click (juce::Button& b)
{
    b.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

inline juce::Image drawInto (int w, int h, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}
} // namespace guitest
