#include "util/DesktopTrash.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace gravelo
{
namespace
{
// Percent-encodes what the trash record's path may not hold as it is (RFC 2396, the slashes kept).
juce::String encodedPath (const juce::String& path)
{
    juce::String out;
    for (auto* p = path.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || juce::String ("/-_.!~*'()").containsChar ((juce::juce_wchar) c);
        out << (plain ? juce::String::charToString ((juce::juce_wchar) c) : "%" + juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase());
    }
    return out;
}

// Creates the record only if no record of that name exists: the name is then ours.
bool createExclusively (const juce::File& file, const juce::String& text)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const auto bytes = text.toStdString();
    const bool written = ::write (fd, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
    return (::close (fd) == 0) && written;
}
} // namespace

juce::File homeTrash()
{
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base = juce::File::isAbsolutePath (dataHome) ? juce::File (dataHome)
                                                            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

juce::File moveToTrash (const juce::File& file, const juce::File& trash)
{
    if (! file.existsAsFile())
        return {};
    const auto files = trash.getChildFile ("files"), info = trash.getChildFile ("info");
    if (! files.createDirectory() || ! info.createDirectory())
        return {};

    const auto date = juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S");
    const auto record = "[Trash Info]\nPath=" + encodedPath (file.getFullPathName()) + "\nDeletionDate=" + date + "\n";

    // The first free name: "Tone.gravelo", then "Tone.2.gravelo" and so on.
    for (int n = 1; n < 10000; ++n)
    {
        const auto name = n == 1 ? file.getFileName() : file.getFileNameWithoutExtension() + "." + juce::String (n) + file.getFileExtension();
        const auto infoFile = info.getChildFile (name + ".trashinfo");
        if (files.getChildFile (name).exists() || ! createExclusively (infoFile, record))
            continue;

        const auto target = files.getChildFile (name);
        if (std::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return target;
        infoFile.deleteFile(); // another file system: this trash cannot take it
        return {};
    }
    return {};
}
} // namespace gravelo
