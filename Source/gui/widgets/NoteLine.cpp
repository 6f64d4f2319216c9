/*
 * Wraps the label's text into lines that fit its width and paints them one under another;
 * fitHeightToText and paint both call wrappedLines with the current width, so the height set
 * matches the lines painted while width and font stay the same.
 */
#include "gui/widgets/NoteLine.h"

namespace
{
constexpr float kLineSpacing = 1.2f; // of the font's height
} // namespace

juce::StringArray NoteLine::wrappedLines (float width) const
{
    const auto noteFont = getFont();
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (getText()))
    {
        juce::String line;
        for (auto c : paragraph)
        {
            const auto longer = line + juce::String::charToString (c);
            // An empty line always takes the character, so a character wider than the width still
            // gets a line of its own.
            if (line.isEmpty() || noteFont.getStringWidthFloat (longer) <= width)
            {
                line = longer;
                continue;
            }
            // Break after the last blank of the line, else just before this character.
            const int blank = line.lastIndexOfChar (' ');
            // A space that overflows ends the line and is dropped, not carried to the next.
            if (blank > 0 && c != ' ')
            {
                lines.add (line.substring (0, blank));
                line = line.substring (blank + 1) + juce::String::charToString (c);
            }
            else
            {
                lines.add (line.trimEnd());
                line = c == ' ' ? juce::String() : juce::String::charToString (c);
            }
        }
        // Each paragraph adds its last line, so an empty paragraph keeps an empty line.
        lines.add (line);
    }
    return lines;
}

int NoteLine::lineHeight() const { return (int) std::ceil (getFont().getHeight() * kLineSpacing); }

bool NoteLine::fitHeightToText()
{
    const int numLines = getText().isEmpty() ? 1 : wrappedLines ((float) getWidth()).size();
    const int height = juce::jmax (1, numLines) * lineHeight();
    if (height == getHeight())
        return false;
    setSize (getWidth(), height);
    return true;
}

void NoteLine::paint (juce::Graphics& g)
{
    g.setFont (getFont());
    g.setColour (findColour (juce::Label::textColourId));
    int y = 0;
    for (const auto& line : wrappedLines ((float) getWidth()))
    {
        g.drawText (line, 0, y, getWidth(), lineHeight(), getJustificationType().getOnlyHorizontalFlags() | juce::Justification::verticallyCentred, false);
        y += lineHeight();
    }
}
