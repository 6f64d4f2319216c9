#include "util/UntrustedXml.h"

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
        if (end == std::string_view::npos)
            return true;
        from = end + 2;
    }
    return from != std::string_view::npos && text.find ("<?", from) != std::string_view::npos;
}

// JUCE's parser reads past the end of a cut-off character reference ("&#x" at the end) and
// expands entities a DOCTYPE declares. Only what XML writers of preset and state files use is
// allowed: the five predefined entities, character references to real characters, comments
// and CDATA; no DOCTYPE or ENTITY declarations.
bool hasUnsupportedReferenceOrDeclaration (std::string_view text)
{
    for (auto amp = text.find ('&'); amp != std::string_view::npos; amp = text.find ('&', amp + 1))
    {
        const auto semicolon = text.find (';', amp + 1);
        if (semicolon == std::string_view::npos)
            return true;
        const auto name = text.substr (amp + 1, semicolon - amp - 1);

        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
            continue;

        if (name.size() < 2 || name[0] != '#')
            return true;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const auto digits = name.substr (hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return true;

        unsigned long code = 0;
        const auto [stop, error] = std::from_chars (digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        const bool isCharacter = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (error != std::errc() || stop != digits.data() + digits.size() || ! isCharacter)
            return true;
    }

    for (auto bang = text.find ("<!"); bang != std::string_view::npos; bang = text.find ("<!", bang + 2))
        if (text.compare (bang, 4, "<!--") != 0 && text.compare (bang, 9, "<![CDATA[") != 0)
            return true;

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* data, std::size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > (std::size_t) std::numeric_limits<int>::max())
        return nullptr;

    auto text = static_cast<const char*> (data);
    if (const void* zero = std::memchr (text, 0, numBytes))
        numBytes = (std::size_t) (static_cast<const char*> (zero) - text);

    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        numBytes -= 3;
    }

    if (numBytes == 0 || ! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
        return nullptr;

    const std::string_view view (text, numBytes);
    if (hasProcessingInstructionAfterDeclaration (view) || hasUnsupportedReferenceOrDeclaration (view))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, (int) numBytes));
}

double parseUntrustedNumber (const juce::String& text)
{
    const std::string utf8 = text.trimStart().toStdString();
    const char* begin = utf8.c_str();
    const char* end = begin + utf8.size();
    bool negative = false;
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
