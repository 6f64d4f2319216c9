/*
 * Shows a dark rounded note with word-wrapped text and hides it after a time set by its line
 * count, or at once on a click. show lays the text out at maxWidth less the padding, sizes the
 * component around that layout, centres it on the given point and restarts the timer; paint only
 * draws the stored layout.
 */
#include "gui/widgets/PassingNote.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Palette.h"
#include "gui/lookandfeel/Theme.h"

namespace
{
constexpr int kPadding = 10;
constexpr float kCornerRadius = 8.0f, kFontHeight = 13.5f;
constexpr int kBaseMs = 5000, kPerLineMs = 2000;
} // namespace

PassingNote::PassingNote()
{
    setVisible (false);
    setName ("Note");
    setAccessible (true);
}

PassingNote::~PassingNote() = default;

// One line or none gives 5000 ms; three lines give 5000 + 2 × 2000 = 9000 ms.
int PassingNote::showingMsFor (int numLines) { return kBaseMs + kPerLineMs * juce::jmax (0, numLines - 1); }

void PassingNote::show (const juce::String& newText, juce::Point<int> centre, int maxWidth)
{
    text = newText.trim();
    // Stopped first so a note shown again gets its full time, and an emptied note leaves no timer
    // running.
    stopTimer();
    if (text.isEmpty())
    {
        setVisible (false);
        return;
    }

    juce::AttributedString s;
    s.append (text, Fonts::medium (kFontHeight), Colours_::text);
    s.setJustification (juce::Justification::centredLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    layout.createLayout (s, (float) (maxWidth - 2 * kPadding));

    // Rounded up so the last pixel of text is not clipped by the bounds.
    const int w = (int) std::ceil (layout.getWidth()) + 2 * kPadding;
    const int h = (int) std::ceil (layout.getHeight()) + 2 * kPadding;
    setBounds (juce::Rectangle<int> (w, h).withCentre (centre));
    setTitle (text);
    setVisible (true);
    toFront (false);
    repaint();
    startTimer (showingMsFor (layout.getNumLines()));
}

void PassingNote::paint (juce::Graphics& g)
{
    // Dark in both themes, like the dialogs, so one text colour reads on it.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (juce::Colour (palette::controls::dialogFill));
    g.fillRoundedRectangle (area, kCornerRadius);
    g.setColour (juce::Colour (palette::controls::dialogOutline));
    g.drawRoundedRectangle (area, kCornerRadius, 1.0f);
    layout.draw (g, getLocalBounds().reduced (kPadding).toFloat());
}

void PassingNote::mouseDown (const juce::MouseEvent&)
{
    stopTimer();
    setVisible (false);
}

void PassingNote::timerCallback()
{
    stopTimer();
    setVisible (false);
}
