#include "gui/editor/VextromBassEditor.h"
#include "gui/lookandfeel/Palette.h"

#include "gui/editor/WindowFit.h"
#include "gui/panels/SettingsPanel.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr int kDesignW = VextromBassView::kDesignWidth, kDesignH = VextromBassView::kDesignHeight;
const juce::Colour kBackground { palette::window::background };

} // namespace

VextromBassEditor::VextromBassEditor (VextromBassProcessor& p)
    : juce::AudioProcessorEditor (p), bassProcessor (p), view (p)
{
    // Read before anything resizes the editor: every resize writes the scale back.
    const float stored = p.uiScale;
    const float saved = std::isfinite (stored) ? stored : 1.0f;
    const float scale = juce::jlimit (VextromBassProcessor::kMinUiScale, VextromBassProcessor::kMaxUiScale, saved);

    setLookAndFeel (&view.lookAndFeel);
    addAndMakeVisible (view);
    setOpaque (true); // every pixel is painted: nothing behind needs painting first

    setResizable (true, false);
    constrainer.setSizeLimits (juce::roundToInt ((float) kDesignW * VextromBassProcessor::kMinUiScale), juce::roundToInt ((float) kDesignH * VextromBassProcessor::kMinUiScale),
                               juce::roundToInt ((float) kDesignW * VextromBassProcessor::kMaxUiScale), juce::roundToInt ((float) kDesignH * VextromBassProcessor::kMaxUiScale));
    constrainer.setFixedAspectRatio ((double) kDesignW / (double) kDesignH);
    setConstrainer (&constrainer);

    resizer = std::make_unique<juce::ResizableCornerComponent> (this, getConstrainer());
    addAndMakeVisible (*resizer);
    // In place already: the size below may equal the one set by the limits, and then no resize follows.
    resizer->setBounds (getWidth() - kResizerSize, getHeight() - kResizerSize, kResizerSize, kResizerSize);

    setSize (juce::roundToInt ((float) kDesignW * scale), juce::roundToInt ((float) kDesignH * scale));
    settledScale = p.uiScale;
    themeNotifier->addChangeListener (this);
}

VextromBassEditor::~VextromBassEditor()
{
    themeNotifier->removeChangeListener (this);
    stopTimer();
    setLookAndFeel (nullptr);
    resizer.reset();
    setConstrainer (nullptr);
}

float VextromBassEditor::renderScaleFor (int pedalWidth)
{
    return std::ceil (4.0f * juce::jmax (1.0f, (float) pedalWidth / (float) kDesignW)) * 0.5f;
}

juce::Rectangle<float> VextromBassEditor::pedalArea() const
{
    if (fillingDisplay || offShape)
        return gravelo::ui::pedalWithin (getLocalBounds(), { kDesignW, kDesignH });

    const float s = (float) getWidth() / (float) kDesignW;
    return { 0.0f, 0.0f, (float) getWidth(), (float) kDesignH * s };
}

void VextromBassEditor::paint (juce::Graphics& g)
{
    // The scaled view covers the editor at every legal size; fill only what it may leave (a
    // rounding sliver, or the margins around a fitted pedal), not the whole area under it at
    // every repaint of the meters.
    g.excludeClipRegion (view.getBoundsInParent().reduced (1));
    if (g.isClipEmpty())
        return;

    if (! fillingDisplay && ! offShape)
    {
        g.fillAll (kBackground);
        return;
    }

    surround.paint (g, view, pedalArea(), getLocalBounds());
}

bool VextromBassEditor::hasDesignShape (juce::Rectangle<int> bounds)
{
    // Within a pixel of the design's proportions: sizes that were rounded to whole pixels.
    const auto fitted = gravelo::ui::pedalWithin (bounds, { kDesignW, kDesignH });
    return fitted.getWidth() >= (float) bounds.getWidth() - 1.0f && fitted.getHeight() >= (float) bounds.getHeight() - 1.0f;
}

void VextromBassEditor::resized()
{
    fillingDisplay = constrainer.windowFillsDisplay();
    // A host may give its window any shape it likes: the pedal is fitted and centred in it.
    offShape = ! fillingDisplay && ! hasDesignShape (getLocalBounds());
    const auto pedal = pedalArea();
    const float s = pedal.getWidth() / (float) kDesignW;
    view.setTransform (juce::AffineTransform::scale (s, s).translated (pedal.getX(), pedal.getY()));

    // A window that fills the display keeps the scale last settled on before it: the window
    // comes back at that size, and sizes passed through on the way (a window manager may
    // send some) were never the player's choice.
    bassProcessor.uiScale = fillingDisplay ? settledScale : juce::jlimit (VextromBassProcessor::kMinUiScale, VextromBassProcessor::kMaxUiScale, s);

    if (resizer != nullptr)
    {
        resizer->setBounds (getWidth() - kResizerSize, getHeight() - kResizerSize, kResizerSize, kResizerSize);
        resizer->setVisible (! fillingDisplay); // the window manager owns the size then
    }

    startTimer (kSettleMs); // restarts: fires once the resize has been still for a while
}

void VextromBassEditor::timerCallback()
{
    stopTimer();
    if (! fillingDisplay)
        settledScale = bassProcessor.uiScale;

    const float r = renderScaleFor (juce::roundToInt (pedalArea().getWidth()));
    if (std::abs (r - view.renderScale) < 0.01f)
        return;

    view.renderScale = r;
    view.renderPedal();
    view.repaint();
}

void VextromBassEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    surround.invalidate();
    if (fillingDisplay || offShape)
        repaint(); // the margins follow the backdrop's theme
}

void VextromBassEditor::openAudioCard()
{
    const auto setup = view.findAudioSetup ? view.findAudioSetup() : std::optional<gravelo::ui::AudioSetup>();
    if (! setup.has_value() || setup->devices == nullptr)
        return;

    view.settingsPanel.reset();
    view.showAudioPanel (*setup->devices, setup->limits.maxInputs, setup->limits.maxOutputs, setup->muteInput);
}
