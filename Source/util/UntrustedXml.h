#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace gravelo
{
// Parses XML text that came from outside: preset files, state blocks written by other
// programs, settings files. JUCE's parser assumes well-formed UTF-8 and reads past the end
// of a truncated multi-byte sequence, so the bytes are checked first and anything that is
// not UTF-8 is refused. The text ends at the first zero byte; a leading UTF-8 byte-order mark
// is skipped. Markup that JUCE's parser mishandles and that no preset or state file needs is
// refused as well: processing instructions after the XML declaration, DOCTYPE and ENTITY
// declarations, and entity references other than the five predefined ones and character
// references to real characters.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* data, std::size_t numBytes);

// A number written in such text, read the way JUCE reads one (leading spaces, the longest
// number at the start, 0 when there is none; "nan" and "inf" included), but without JUCE's
// digit loop, whose int arithmetic overflows on a long exponent. Out-of-range values give
// an infinity or 0.
double parseUntrustedNumber (const juce::String& text);
} // namespace gravelo
