#include "gui/editor/VextromBassEditor.h"

#include "gui/editor/StandaloneWindow.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr int kDesignW = VextromBassView::kDesignWidth, kDesignH = VextromBassView::kDesignHeight;
const juce::Colour kBackground { 0xff131315u };
} // namespace

VextromBassEditor::VextromBassEditor (VextromBassProcessor& p)
    : juce::AudioProcessorEditor (p), bassProcessor (p), view (p)
{
    // Read before anything resizes the editor: every resize writes the scale back.
    const float stored = p.uiScale;
    const float saved = std::isfinite (stored) ? stored : 1.0f;
    const float scale = juce::jlimit (kMinScale, kMaxScale, saved);

    setLookAndFeel (&view.lookAndFeel);
    addAndMakeVisible (view);
    setOpaque (true); // every pixel is painted: nothing behind needs painting first

    setResizable (true, false);
    setResizeLimits (juce::roundToInt ((float) kDesignW * kMinScale), juce::roundToInt ((float) kDesignH * kMinScale),
                     juce::roundToInt ((float) kDesignW * kMaxScale), juce::roundToInt ((float) kDesignH * kMaxScale));
    getConstrainer()->setFixedAspectRatio ((double) kDesignW / (double) kDesignH);

    resizer = std::make_unique<juce::ResizableCornerComponent> (this, getConstrainer());
    addAndMakeVisible (*resizer);
    // In place already: the size below may equal the one set by the limits, and then no resize follows.
    resizer->setBounds (getWidth() - kResizerSize, getHeight() - kResizerSize, kResizerSize, kResizerSize);

    setSize (juce::roundToInt ((float) kDesignW * scale), juce::roundToInt ((float) kDesignH * scale));
}

VextromBassEditor::~VextromBassEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
    resizer.reset();
}

float VextromBassEditor::renderScaleFor (int editorWidth)
{
    return std::ceil (4.0f * juce::jmax (1.0f, (float) editorWidth / (float) kDesignW)) * 0.5f;
}

void VextromBassEditor::paint (juce::Graphics& g)
{
    // The scaled view covers the editor at every legal size; fill only what it may leave (a
    // rounding sliver), not the whole area under it at every repaint of the meters.
    g.excludeClipRegion (view.getBoundsInParent().reduced (1));
    g.fillAll (kBackground);
}

void VextromBassEditor::resized()
{
    const float s = (float) getWidth() / (float) kDesignW;
    view.setTransform (juce::AffineTransform::scale (s, s));
    bassProcessor.uiScale = s;

    if (resizer != nullptr)
        resizer->setBounds (getWidth() - kResizerSize, getHeight() - kResizerSize, kResizerSize, kResizerSize);

    startTimer (kSettleMs); // restarts: fires once the resize has been still for a while
}

void VextromBassEditor::timerCallback()
{
    stopTimer();

    const float r = renderScaleFor (getWidth());
    if (std::abs (r - view.renderScale) < 0.01f)
        return;

    view.renderScale = r;
    view.renderPedal();
    view.repaint();
}

void VextromBassEditor::parentHierarchyChanged()
{
    if (standaloneSetUp || ! gravelo::standalone::isInStandaloneWindow (*this))
        return;

    standaloneSetUp = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<VextromBassEditor> (this)]
    {
        if (safe != nullptr)
            gravelo::standalone::restyleWindow (*safe);
    });
}
