// Arbitrary bytes as the UI settings file: must never crash, and must give either nothing or a
// clean bool, true only when the file names the attribute at all.
#include "gui/panels/UiSettingsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // One scratch file for the whole run, removed at exit.
    static const juce::TemporaryFile scratch (".xml");
    const auto& file = scratch.getFile();

    if (size == 0)
        file.deleteFile();
    else if (! file.replaceWithData (data, size))
        return 0;

    const auto light = gravelo::ui::readLightMode (file);
    if (! light.has_value())
        return 0;

    unsigned char byte;
    std::memcpy (&byte, &*light, 1);
    if (byte > 1)
        std::abort(); // not a clean bool

    const char* name = "lightMode";
    const auto* end = data + size;
    if (*light && std::search (data, end, name, name + std::strlen (name)) == end)
        std::abort(); // light without the attribute
    return 0;
}
