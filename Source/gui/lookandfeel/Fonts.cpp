#include "gui/lookandfeel/Fonts.h"

#include "BinaryData.h"

namespace Fonts
{
// Function-local statics: created once on first use, from any thread, kept until exit.
juce::Typeface::Ptr boldTf()
{
    static const juce::Typeface::Ptr tf =
        juce::Typeface::createSystemTypefaceFor (BinaryData::JostBold_ttf, (size_t) BinaryData::JostBold_ttfSize);
    return tf;
}

juce::Typeface::Ptr mediumTf()
{
    static const juce::Typeface::Ptr tf =
        juce::Typeface::createSystemTypefaceFor (BinaryData::JostMedium_ttf, (size_t) BinaryData::JostMedium_ttfSize);
    return tf;
}

// JUCE 7 has no FontOptions; a font built on the typeface itself, then sized, is the equivalent.
juce::Font bold (float height) { return juce::Font (boldTf()).withHeight (height); }
juce::Font medium (float height) { return juce::Font (mediumTf()).withHeight (height); }
} // namespace Fonts
