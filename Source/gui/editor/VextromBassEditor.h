#pragma once

#include "gui/view/VextromBassView.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VextromBassProcessor;

// The window's content: the pedal view at its design size, scaled as a whole with a transform.
// It remembers the scale in the processor, renders the pedal artwork again once a resize has
// settled, and in the standalone application restyles the window around the pedal.
class VextromBassEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    static constexpr float kMinScale = 0.7f, kMaxScale = 2.0f;
    static constexpr int kSettleMs = 300;
    static constexpr int kResizerSize = 30;

    explicit VextromBassEditor (VextromBassProcessor&);
    ~VextromBassEditor() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Image pixels per view unit for an editor this wide: twice its scale, never below 2,
    // rounded up to a step of 0.5, so a resize re-renders only when the density must change.
    static float renderScaleFor (int editorWidth);

    bool standaloneSetUp = false;
    VextromBassProcessor& bassProcessor;
    VextromBassView view;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VextromBassEditor)
};
