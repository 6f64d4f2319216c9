#include "gui/widgets/LevelMeter.h"

#include "gui/lookandfeel/Theme.h"

#include <cmath>

namespace
{
constexpr int kSegments = 8;
// Segment boundaries: finer near the top, where the player looks.
constexpr float kLevelDb[kSegments + 1] = { -60.0f, -48.0f, -36.0f, -24.0f, -18.0f, -12.0f, -6.0f, -3.0f, -1.0f };
constexpr float kReductionDb[kSegments + 1] = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 10.0f, 15.0f };

constexpr float kRelease = 0.86f;      // share of the old bar kept per update while falling
constexpr int kHoldUpdates = 30;       // about a second at the view's 33 ms tick
constexpr float kPeakFall = 0.015f;    // per update once the hold is over
constexpr float kUnseenChange = 0.01f; // view units: far below a pixel at any scale
} // namespace

LevelMeter::LevelMeter (bool isGainReduction) : gainReduction (isGainReduction) {}

LevelMeter::~LevelMeter() = default;

float LevelMeter::positionFor (float value, bool isGainReduction)
{
    const auto& bounds = isGainReduction ? kReductionDb : kLevelDb;
    float x = value;

    if (! isGainReduction)
        x = (value > 0.0f) ? juce::jmax (-100.0f, 20.0f * std::log10 (value)) : -100.0f;

    if (x >= bounds[kSegments])
        return 1.0f;

    for (int i = 0; i < kSegments; ++i)
        if (x >= bounds[i] && x < bounds[i + 1])
            return (juce::jmax (0.0f, x - bounds[i]) / (bounds[i + 1] - bounds[i]) + (float) i) / (float) kSegments;

    return 0.0f; // below the scale, or not a number
}

void LevelMeter::setLevel (float value)
{
    const float p = positionFor (value, gainReduction);
    level = p > level ? p : kRelease * level + (1.0f - kRelease) * p;

    if (! gainReduction)
    {
        if (p >= peak)
        {
            peak = p;
            holdCount = kHoldUpdates;
        }
        else
        {
            if (holdCount < 1)
                peak = juce::jmax (0.0f, peak - kPeakFall);

            holdCount = juce::jmax (0, holdCount - 1);
        }
    }

    // The meters update 30 times a second for hours: repaint only when what is drawn moves.
    const auto now = paintedShape();
    if (std::abs (now.bar - lastPainted.bar) > kUnseenChange || std::abs (now.peak - lastPainted.peak) > kUnseenChange)
    {
        lastPainted = now;
        repaint();
    }
}

LevelMeter::Shape LevelMeter::paintedShape() const
{
    const float h = (float) getHeight();
    const float bar = juce::jlimit (0.0f, 1.0f, level) * h;
    const bool peakShown = ! gainReduction && peak > 0.02f && peak * h > bar + 3.0f;
    return { bar > 0.5f ? bar : 0.0f, peakShown ? peak * h : -1.0f };
}

void LevelMeter::resized()
{
    lastPainted = paintedShape();
}

void LevelMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto base = gainReduction ? Theme::comp() : Theme::levelInk();
    const float x = w * 0.5f - 2.0f;

    g.setColour (base.withAlpha ((juce::uint8) (gLightMode ? 0x29 : 0x24)));
    g.fillRoundedRectangle ({ x, 0.0f, 4.0f, h }, 2.0f);

    const float L = juce::jlimit (0.0f, 1.0f, level) * h;

    if (L > 0.5f)
    {
        g.setColour (base);
        g.fillRoundedRectangle ({ x, gainReduction ? 0.0f : h - L, 4.0f, L }, juce::jmin (2.0f, L * 0.5f));
    }

    if (! gainReduction && peak > 0.02f && peak * h > L + 3.0f)
    {
        g.setColour (base.withAlpha ((juce::uint8) 0xcc));
        g.fillRoundedRectangle ({ x, h - peak * h, 4.0f, 2.0f }, 1.0f);
    }
}
