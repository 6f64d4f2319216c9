/*
 * Reads XML and numbers from outside text under tighter rules than JUCE's own parsers.
 * parseUntrustedXml cuts the bytes at the first NUL and drops a UTF-8 byte-order mark. It then
 * rejects invalid UTF-8 and any processing instruction after the leading declaration before
 * handing the rest to juce::parseXML. parseUntrustedNumber takes the sign off itself and reads the
 * rest with std::from_chars.
 */
#include "plugin/UntrustedXml.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace gravelo
{
namespace
{
// JUCE's parser loops forever on a processing instruction followed by text inside an element,
// and nothing this program reads uses one, so only the leading XML declaration is allowed.
bool hasProcessingInstructionAfterDeclaration (std::string_view text)
{
    std::size_t from = text.find_first_not_of (" \t\r\n");
    if (from != std::string_view::npos && text.compare (from, 2, "<?") == 0)
    {
        const auto end = text.find ("?>", from + 2);
        // A declaration with no closing "?>" counts as a forbidden instruction.
        if (end == std::string_view::npos)
            return true;
        from = end + 2;
    }
    return from != std::string_view::npos && text.find ("<?", from) != std::string_view::npos;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* data, std::size_t numBytes)
{
    // Anything longer than this could not pass as the int length JUCE takes.
    if (data == nullptr || numBytes == 0 || numBytes > (std::size_t) std::numeric_limits<int>::max())
        return nullptr;

    auto text = static_cast<const char*> (data);
    // Every byte from the first NUL on is ignored.
    if (const void* zero = std::memchr (text, 0, numBytes))
        numBytes = (std::size_t) (static_cast<const char*> (zero) - text);

    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        numBytes -= 3;
    }

    if (numBytes == 0 || ! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
        return nullptr;

    if (hasProcessingInstructionAfterDeclaration (std::string_view (text, numBytes)))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, (int) numBytes));
}

double parseUntrustedNumber (const juce::String& text)
{
    const std::string utf8 = text.trimStart().toStdString();
    const char* begin = utf8.c_str();
    const char* end = begin + utf8.size();
    bool negative = false;
    // std::from_chars accepts no leading '+', so the sign is read here and applied at the end.
    if (begin != end && (*begin == '+' || *begin == '-'))
        negative = *begin++ == '-';

    double value = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, value);
    if (error == std::errc::result_out_of_range)
        value = std::strtod (begin, nullptr); // infinity or 0, whichever side it fell off
    else if (stop == begin)
        value = 0.0;
    return negative ? -value : value;
}
} // namespace gravelo
