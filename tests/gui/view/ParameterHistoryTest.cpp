#include "gui/view/ParameterHistory.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// One parameter of a real processor, moved as a control would move it.
struct Knob
{
    juce::RangedAudioParameter& p;

    float value() const { return p.convertFrom0to1 (p.getValue()); }
    void set (float v) { p.setValueNotifyingHost (p.convertTo0to1 (v)); }

    void gesture (std::initializer_list<float> values)
    {
        p.beginChangeGesture();
        for (float v : values)
            set (v);
        p.endChangeGesture();
    }
};

// Counts the gestures a host would see.
struct GestureCount : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override
    {
        starts += starting ? 1 : 0;
        ends += starting ? 0 : 1;
    }
    int starts = 0, ends = 0;
};
} // namespace

class ParameterHistoryTest : public ::testing::Test
{
protected:
    VextromBassProcessor proc;
    ParameterHistory history { proc };
    Knob drive { *proc.apvts.getParameter ("ampDrive") };
    Knob bass { *proc.apvts.getParameter ("ampBass") };
};

TEST_F (ParameterHistoryTest, AGestureIsOneStepOfUndoAndRedo)
{
    drive.set (5.0f);
    drive.gesture ({ 5.5f, 6.0f, 6.5f, 7.25f }); // a drag

    GestureCount host;
    drive.p.addListener (&host);

    EXPECT_TRUE (history.undo());
    EXPECT_FLOAT_EQ (drive.value(), 5.0f);
    EXPECT_FALSE (history.canUndo());

    EXPECT_TRUE (history.redo());
    EXPECT_FLOAT_EQ (drive.value(), 7.25f);
    EXPECT_FALSE (history.canRedo());

    // The host sees each undo and redo as a gesture; none of them became a step of its own.
    EXPECT_EQ (host.starts, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_TRUE (history.canUndo());
    EXPECT_TRUE (history.undo());
    EXPECT_FALSE (history.canUndo());
    drive.p.removeListener (&host);
}

TEST_F (ParameterHistoryTest, StepsGoBackInOrderAndANewGestureDropsWhatWasUndone)
{
    drive.set (5.0f);
    bass.set (8.5f);
    drive.gesture ({ 6.0f });
    bass.gesture ({ 2.0f });
    drive.gesture ({ 9.0f });

    history.undo();
    EXPECT_FLOAT_EQ (drive.value(), 6.0f);
    history.undo();
    EXPECT_FLOAT_EQ (bass.value(), 8.5f);
    EXPECT_FLOAT_EQ (drive.value(), 6.0f);

    bass.gesture ({ 3.0f });
    EXPECT_FALSE (history.canRedo());
    history.undo();
    history.undo();
    EXPECT_FLOAT_EQ (drive.value(), 5.0f);
    EXPECT_FLOAT_EQ (bass.value(), 8.5f);
    EXPECT_FALSE (history.undo());
}

TEST_F (ParameterHistoryTest, ChangesWithoutAGestureOrWithoutEffectAreNoSteps)
{
    drive.set (4.0f);               // a preset load or host automation
    drive.gesture ({ 6.0f, 4.0f }); // a drag that came back where it started
    drive.gesture ({});             // a click that changed nothing
    EXPECT_FALSE (history.canUndo());

    // Nested begin/end pairs on one parameter are still one gesture.
    drive.p.beginChangeGesture();
    drive.gesture ({ 5.0f });
    drive.set (5.5f);
    drive.p.endChangeGesture();
    EXPECT_TRUE (history.undo());
    EXPECT_FLOAT_EQ (drive.value(), 4.0f);
    EXPECT_FALSE (history.canUndo());
}
