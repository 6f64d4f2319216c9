#pragma once

#include "gui/editor/EditorConstrainer.h"
#include "gui/editor/PedalSurround.h"
#include "gui/view/VextromBassView.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VextromBassProcessor;

// The window's content: the pedal view at its design size, scaled as a whole with a transform.
// It remembers the scale in the processor, renders the pedal artwork again once a resize has
// settled. When the window covers the display (maximised, full screen) or a host gave it
// another shape, the pedal is fitted and centred in it.
class VextromBassEditor : public juce::AudioProcessorEditor, public juce::Timer, private juce::ChangeListener
{
public:
    static constexpr int kSettleMs = 300;
    static constexpr int kResizerSize = 30;

    explicit VextromBassEditor (VextromBassProcessor&);
    ~VextromBassEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Image pixels per view unit for a pedal this wide on screen: twice its scale, never below
    // 2, rounded up to a step of 0.5, so a resize re-renders only when the density must change.
    static float renderScaleFor (int pedalWidth);

    // Where the pedal is drawn in the editor: all of it, or fitted and centred in a window
    // that covers the display or that a host gave another shape.
    juce::Rectangle<float> pedalArea() const;
    static bool hasDesignShape (juce::Rectangle<int> bounds);

    // The pedal's audio card, where the standalone application has one (its notice bar's
    // "Settings..." opens it). Runs on the message loop, never inside a click on the pedal.
    void openAudioCard();

    VextromBassProcessor& bassProcessor;
    VextromBassView view;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    EditorConstrainer constrainer { *this };
    bool fillingDisplay = false;
    bool offShape = false;     // the host's window is not of the design's proportions
    float settledScale = 1.0f; // the scale once the last resize settled, outside a filled display
    PedalSurround surround;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::SharedResourcePointer<ThemeNotifier> themeNotifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VextromBassEditor)
};
