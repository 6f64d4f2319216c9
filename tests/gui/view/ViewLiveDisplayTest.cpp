#include "ViewTestSupport.h"

#include "gui/lookandfeel/Theme.h"
#include "processor/Parameters.h"

#include <cmath>
#include <thread>

namespace
{
namespace id = gravelo::params::id;

// A plucked string: eight harmonics, the higher ones dying faster, as a bass's open string.
std::vector<float> pluckedString (double hz, double rate, int samples)
{
    std::vector<float> out ((size_t) samples);
    for (int i = 0; i < samples; ++i)
    {
        const double t = i / rate;
        double v = 0.0;
        for (int k = 1; k <= 8; ++k)
            v += std::exp (-t * (0.8 + 0.6 * k)) / k * std::sin (2.0 * juce::MathConstants<double>::pi * hz * k * t);
        out[(size_t) i] = (float) (0.4 * v);
    }
    return out;
}
} // namespace

using ViewLiveDisplay = viewtest::ViewTest;

TEST_F (ViewLiveDisplay, GainReductionReadOutRisesAtOnceAndFallsGently)
{
    auto& v = makeView();
    auto tick = [&] (float gr) { proc->gainReductionDb = gr; v.timerCallback(); };

    tick (6.0f);
    EXPECT_EQ (v.grValue.getText(), "6 dB");
    EXPECT_EQ (v.grValue.findColour (juce::Label::textColourId), Theme::comp());

    // 6 dB falling 0.4 dB per tick: 1.2 after 12, 0.8 after 13, 0.4 after 14.
    for (int i = 1; i <= 13; ++i)
        tick (0.0f);
    EXPECT_EQ (v.grValue.getText(), "1 dB");
    EXPECT_EQ (v.grValue.findColour (juce::Label::textColourId), Theme::comp());
    tick (0.0f);
    EXPECT_EQ (v.grValue.getText(), "0 dB");
    EXPECT_EQ (v.grValue.findColour (juce::Label::textColourId), Theme::dim());

    // Held values round half to even.
    for (auto [held, text] : { std::pair<float, const char*> { 0.5f, "0 dB" }, { 1.5f, "2 dB" }, { 2.5f, "2 dB" }, { 2.6f, "3 dB" } })
    {
        v.grDisplayDb = 0.0f;
        tick (held);
        EXPECT_EQ (v.grValue.getText(), text) << held;
    }
}

TEST_F (ViewLiveDisplay, MetersTakeThePublishedLevels)
{
    auto& v = makeView();
    proc->inputPeak = 1.0f;
    proc->outputPeak = 0.001f;
    proc->gainReductionDb = 5.0f;
    v.timerCallback();

    EXPECT_FLOAT_EQ (v.inMeter.level, 1.0f);
    EXPECT_FLOAT_EQ (v.outMeter.level, 0.0f);
    EXPECT_FLOAT_EQ (v.grMeter.level, 0.5625f); // (0.5 + 4) / 8
}

TEST_F (ViewLiveDisplay, ModifiedMarkAndSelectorFollowTheProcessor)
{
    auto& v = makeView();
    auto modified = [&] { return (bool) v.presetBox.getProperties().getWithDefault ("modified", false); };
    const float drive = gravelo::test::valueOf (*proc, id::ampDrive);

    gravelo::test::setValue (*proc, id::ampDrive, drive + 0.1f);
    v.timerCallback();
    EXPECT_TRUE (modified());

    gravelo::test::setValue (*proc, id::ampDrive, drive);
    v.timerCallback();
    EXPECT_FALSE (modified());

    // Trims never count.
    gravelo::test::setValue (*proc, id::output, -12.0f);
    v.timerCallback();
    EXPECT_FALSE (modified());

    // A preset chosen by the host shows at the next tick.
    proc->setCurrentProgram (3);
    EXPECT_EQ (v.presetBox.getSelectedId(), 1);
    v.timerCallback();
    EXPECT_EQ (v.presetBox.getSelectedId(), 4);
}

// A host restores a saved state while the pedal is open, from a thread of its own: by the
// end of one display tick the knobs, switches and selector show what was restored.
TEST_F (ViewLiveDisplay, ARestoredStateShowsWithinOneTick)
{
    proc->setCurrentProgram (2);
    gravelo::test::setValue (*proc, id::ampDrive, 8.5f);
    gravelo::test::setValue (*proc, id::scoop, 7.0f);
    gravelo::test::setValue (*proc, id::cab, 1.0f);
    gravelo::test::setValue (*proc, id::grindOn, 0.0f);
    juce::MemoryBlock saved;
    proc->getStateInformation (saved);

    proc->setCurrentProgram (0);
    auto& v = makeView();
    ASSERT_NE (v.driveKnob.slider.getValue(), 8.5);

    std::thread host ([&] { proc->setStateInformation (saved.getData(), (int) saved.getSize()); });
    host.join();
    viewtest::pump (VextromBassView::kTickMs); // the messages of one tick's time
    v.timerCallback();                         // and the tick

    EXPECT_DOUBLE_EQ (v.driveKnob.slider.getValue(), 8.5);
    EXPECT_DOUBLE_EQ (v.scoopKnob.slider.getValue(), 7.0);
    EXPECT_TRUE (v.cabButton.getToggleState());
    EXPECT_FALSE (v.grindButton.getToggleState());
    EXPECT_EQ (v.presetBox.getSelectedId(), 3);
    EXPECT_TRUE ((bool) v.presetBox.getProperties().getWithDefault ("modified", false));
}

TEST_F (ViewLiveDisplay, TunerNamesAPluckedLowE)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    proc->setPlayConfigDetails (1, 2, rate, block);
    proc->prepareToPlay (rate, block);
    auto& v = makeView();
    v.tunerButton.triggerClick();
    viewtest::pump();
    ASSERT_TRUE (proc->tunerOn.load());

    const auto note = pluckedString (41.2, rate, (int) rate * 2);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    const int samplesPerTick = (int) (rate * VextromBassView::kTickMs / 1000.0);
    int untilTick = samplesPerTick;

    for (size_t pos = 0; pos + block <= note.size(); pos += block)
    {
        buffer.clear();
        buffer.copyFrom (0, 0, note.data() + pos, block);
        proc->processBlock (buffer, midi);
        if ((untilTick -= block) <= 0)
        {
            untilTick += samplesPerTick;
            v.timerCallback();
        }
    }

    ASSERT_TRUE (v.tuner.isHolding());
    EXPECT_EQ (v.tuner.noteName(), "E");
    EXPECT_EQ (v.tuner.octave(), 1);
    EXPECT_NEAR (v.tuner.hz(), 41.2f, 0.1f);
    EXPECT_LT (std::abs (v.tuner.cents()), 5.0f);

    // Hidden and shown again: idle, whatever was held.
    v.tunerButton.triggerClick();
    viewtest::pump();
    EXPECT_FALSE (v.tuner.isHolding());
    v.tunerButton.triggerClick();
    viewtest::pump();
    EXPECT_FALSE (v.tuner.isHolding());
}

// Hours on screen cost nothing in silence: once a note has died away and the meters, the
// read-out and the tuner have settled, a tick asks for no repaint at all, tuner off or on.
TEST_F (ViewLiveDisplay, SilenceRepaintsNothing)
{
    // Collects what the view and its children ask to repaint.
    struct Invalidated : public juce::CachedComponentImage
    {
        juce::RectangleList<int> areas;
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate ({ 0, 0, 690, 596 }); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.add (area);
            return true;
        }
        void releaseResources() override {}
    };

    constexpr double rate = 48000.0;
    constexpr int block = 256;
    proc->setPlayConfigDetails (1, 2, rate, block);
    proc->prepareToPlay (rate, block);
    auto& v = makeView();
    auto* invalidated = new Invalidated();
    v.setCachedComponentImage (invalidated);

    const auto note = pluckedString (41.2, rate, (int) rate);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    const int blocksPerTick = (int) (rate * VextromBassView::kTickMs / 1000.0) / block + 1;

    for (const bool tunerOn : { false, true })
    {
        SCOPED_TRACE (tunerOn ? "tuner on" : "tuner off");
        if (v.tunerButton.getToggleState() != tunerOn)
        {
            v.tunerButton.triggerClick();
            viewtest::pump();
        }

        // A note, then ten seconds of silence, a tick after every 33 ms of audio.
        size_t pos = 0;
        int ticksLeft = (int) (11.0 * 1000.0 / VextromBassView::kTickMs);
        int quietTicks = 0;
        while (--ticksLeft >= 0)
        {
            for (int b = 0; b < blocksPerTick; ++b, pos += block)
            {
                buffer.clear();
                if (pos + block <= note.size())
                    buffer.copyFrom (0, 0, note.data() + pos, block);
                proc->processBlock (buffer, midi);
            }
            invalidated->areas.clear();
            v.timerCallback();
            quietTicks = invalidated->areas.isEmpty() ? quietTicks + 1 : 0;
        }
        // Settled well before the end: the last two seconds of ticks asked for nothing.
        EXPECT_GE (quietTicks, (int) (2000.0 / VextromBassView::kTickMs));
    }
    v.setCachedComponentImage (nullptr);
}

class ViewWindowDrag : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        window.setBounds (100, 100, 800, 700);
        window.addAndMakeVisible (makeView());
    }

    // Presses c at (x, y) in view units, drags by (30, 20) and lets go.
    void dragFrom (juce::Component& c, juce::Point<float> inView)
    {
        const auto at = c.getLocalPoint (view.get(), inView);
        c.mouseDown (viewtest::mouseAt (c, at, juce::ModifierKeys::leftButtonModifier));
        c.mouseDrag (viewtest::mouseAt (c, at + juce::Point<float> (30.0f, 20.0f), juce::ModifierKeys::leftButtonModifier));
        c.mouseUp (viewtest::mouseAt (c, at + juce::Point<float> (30.0f, 20.0f)));
    }

    juce::Component window; // stands in for the standalone window at the top of the chain
};

TEST_F (ViewWindowDrag, TopBandDragsTheWindowInTheStandaloneOnly)
{
    gravelo::test::pretendStandalone (true);

    dragFrom (*view, { 300.0f, 141.0f });
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));

    dragFrom (*view, { 300.0f, 142.0f }); // below the band
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));

    gravelo::test::pretendStandalone (false);
    dragFrom (*view, { 300.0f, 20.0f });
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));
}

TEST_F (ViewWindowDrag, ControlsInTheBandWorkAndTitlesDrag)
{
    gravelo::test::pretendStandalone (true);
    auto& v = *view;

    // A knob inside the band takes the press itself and turns.
    const juce::Point<int> onKnob (76, 80);
    ASSERT_EQ (v.getComponentAt (onKnob), &v.inputKnob.slider);
    const double before = v.inputKnob.slider.getValue();
    dragFrom (v.inputKnob.slider, onKnob.toFloat());
    EXPECT_NE (v.inputKnob.slider.getValue(), before);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (100, 100));

    // Titles take no clicks: a press there reaches the view and drags the window.
    const juce::Point<int> onTitle (76, 30);
    ASSERT_EQ (v.getComponentAt (onTitle), &v);
    dragFrom (v, onTitle.toFloat());
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));
}
