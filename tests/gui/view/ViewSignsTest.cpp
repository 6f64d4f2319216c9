#include "ViewTestSupport.h"

#include "processor/Parameters.h"

namespace
{
using gravelo::test::setValue;
namespace id = gravelo::params::id;

class ViewSigns : public viewtest::ViewTest
{
protected:
    // The view as the display tick leaves it, painted at the given scale.
    juce::Image shot (VextromBassView& v, float scale)
    {
        v.timerCallback();
        return v.createComponentSnapshot (v.getLocalBounds(), true, scale);
    }

    // Pixels that differ, and whether all of them lie inside `allowed` (view units).
    struct Difference
    {
        int inside = 0, outside = 0;
    };

    static Difference compare (const juce::Image& a, const juce::Image& b, float scale, const juce::RectangleList<int>& allowed)
    {
        Difference d;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    (allowed.containsPoint ({ (int) ((float) x / scale), (int) ((float) y / scale) }) ? d.inside : d.outside)++;
        return d;
    }
};
} // namespace

// While on, the pedal looks as it always has; bypassed, only the pedal itself (and the BYPASS
// button) change, at a glance: most of it darker. In both themes and at two scales.
TEST_F (ViewSigns, BypassDimsThePedalAndTheActiveLookComesBackToThePixel)
{
    for (bool light : { false, true })
        for (float scale : { 1.0f, 2.0f })
        {
            gLightMode = light;
            auto& v = makeView();
            const auto active = shot (v, scale);

            setValue (*proc, id::bypass, 1.0f);
            const auto bypassed = shot (v, scale);

            juce::RectangleList<int> allowed (v.pedalArea);
            allowed.add (v.bypassButton.getBounds().expanded (4));
            const auto d = compare (active, bypassed, scale, allowed);
            EXPECT_EQ (d.outside, 0) << "light " << light << " scale " << scale;
            const auto pedalPixels = v.pedalArea.getIntersection (v.getLocalBounds()).getWidth()
                * v.pedalArea.getIntersection (v.getLocalBounds()).getHeight() * scale * scale;
            EXPECT_GT ((float) d.inside, 0.8f * pedalPixels) << "at a glance: light " << light << " scale " << scale;

            const auto knob = (v.driveKnob.slider.getBounds().getCentre().toFloat() * scale).toInt();
            EXPECT_LT (bypassed.getPixelAt (knob.x, knob.y).getBrightness(), active.getPixelAt (knob.x, knob.y).getBrightness());

            setValue (*proc, id::bypass, 0.0f);
            EXPECT_TRUE (guitest::samePixels (shot (v, scale), active)) << "light " << light << " scale " << scale;
            view.reset();
        }
}

// Tuning with the pedal bypassed is common: the read-out stays bright.
TEST_F (ViewSigns, TheTunerIsNotShadedWhileBypassed)
{
    auto& v = makeView();
    guitest::click (v.tunerButton);
    const auto tuning = shot (v, 1.0f);
    setValue (*proc, id::bypass, 1.0f);
    const auto d = compare (tuning, shot (v, 1.0f), 1.0f, v.bypassButton.getBounds().expanded (4));
    EXPECT_EQ (d.outside, 0);
}

TEST_F (ViewSigns, TheGateLampLightsWhileTheGateClosesAndLeavesNoTrace)
{
    auto& v = makeView();
    const auto open = shot (v, 1.0f);
    EXPECT_FALSE (v.gateLamp.isVisible());

    // Brighter the further the gate holds the signal down, full at 30 dB.
    const struct
    {
        float db, level;
    } steps[] = { { 0.4f, 0.0f }, { 15.0f, 0.5f }, { 30.0f, 1.0f }, { VextromBassProcessor::kGateShutDb, 1.0f } };
    for (const auto& s : steps)
    {
        proc->gateReductionDb.store (s.db);
        v.timerCallback();
        EXPECT_FLOAT_EQ (v.gateLamp.level(), s.level) << s.db;
        EXPECT_EQ (v.gateLamp.isVisible(), s.level > 0.0f) << s.db;
    }

    const auto closing = shot (v, 1.0f);
    const auto d = compare (open, closing, 1.0f, v.gateLamp.getBounds());
    EXPECT_EQ (d.outside, 0);
    EXPECT_GT (d.inside, 20) << "the lamp and its word";

    proc->gateReductionDb.store (0.0f);
    EXPECT_TRUE (guitest::samePixels (shot (v, 1.0f), open));
}
