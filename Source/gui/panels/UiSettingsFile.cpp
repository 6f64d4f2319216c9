#include "gui/panels/UiSettingsFile.h"

#include "util/UntrustedXml.h"

namespace gravelo::ui
{
namespace
{
constexpr juce::int64 kMaxSettingsBytes = 64 * 1024; // the real file is under 200 bytes
} // namespace

juce::File uiSettingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("Drovane")
        .getChildFile ("Gravelo")
        .getChildFile ("settings.xml");
}

std::optional<bool> readLightMode (const juce::File& file)
{
    // The size check also keeps devices and pipes (size 0) from being opened at all.
    const auto size = file.existsAsFile() ? file.getSize() : 0;
    if (size <= 0 || size > kMaxSettingsBytes)
        return std::nullopt;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return std::nullopt;

    const auto xml = gravelo::parseUntrustedXml (bytes.getData(), bytes.getSize());
    if (xml == nullptr)
        return std::nullopt;

    return xml->getBoolAttribute ("lightMode", false);
}

bool writeLightMode (const juce::File& file, bool light)
{
    if (file.getParentDirectory().createDirectory().failed())
        return false;

    juce::XmlElement settings ("GraveloSettings");
    settings.setAttribute ("lightMode", light ? 1 : 0);
    return settings.writeTo (file, juce::XmlElement::TextFormat());
}
} // namespace gravelo::ui
