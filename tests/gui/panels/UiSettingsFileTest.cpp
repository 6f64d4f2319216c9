#include "gui/panels/UiSettingsFile.h"

#include "support/ScratchFolder.h"

using gravelo::ui::readLightMode;
using gravelo::ui::writeLightMode;

namespace
{
class UiSettingsFile : public testsupport::ScratchFolderTest
{
protected:
    juce::File file = scratch.getChildFile ("Drovane/Gravelo/settings.xml");
};
} // namespace

TEST_F (UiSettingsFile, ReadsLightModeFromAnyRootAndNothingFromUnusableFiles)
{
    const struct
    {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        { "<GraveloSettings lightMode=\"1\"/>", true },
        { "<GraveloSettings lightMode=\"0\"/>", false },
        { "<GraveloSettings/>", false },         // no attribute: dark
        { "<Other lightMode=\" yes\"/>", true }, // any root; first non-blank y/t/1
        { "<GraveloSettings lightMode=\"2\"/>", false },
        { "<GraveloSettings lightMode=\"1", std::nullopt }, // cut off
        { "lightMode=1", std::nullopt },
    };

    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr));
        EXPECT_EQ (readLightMode (file), c.expected) << c.text;
    }

    const char withMark[] = "\xef\xbb\xbf<GraveloSettings lightMode=\"T\"/>";
    ASSERT_TRUE (file.replaceWithData (withMark, sizeof (withMark) - 1));
    EXPECT_EQ (readLightMode (file), true) << "byte-order mark";

    ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
    EXPECT_EQ (readLightMode (file), std::nullopt) << "empty";

    file.deleteFile();
    EXPECT_EQ (readLightMode (file), std::nullopt) << "missing";

    ASSERT_TRUE (file.createDirectory());
    EXPECT_EQ (readLightMode (file), std::nullopt) << "a folder in the file's place";
}

TEST_F (UiSettingsFile, AnOversizedFileIsNotRead)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    const auto padding = juce::String::repeatedString (" ", 70 * 1024);
    ASSERT_TRUE (file.replaceWithText ("<GraveloSettings lightMode=\"1\">" + padding + "</GraveloSettings>"));
    EXPECT_EQ (readLightMode (file), std::nullopt);
}

TEST_F (UiSettingsFile, WritesTheWholeFileInItsOwnFolder)
{
    ASSERT_TRUE (writeLightMode (file, true)) << "creates Drovane/Gravelo";
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("GraveloSettings"));
    EXPECT_EQ (xml->getStringAttribute ("lightMode"), "1");
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getNumChildElements(), 0);

    // Anything else in the file is not kept.
    ASSERT_TRUE (file.replaceWithText ("<GraveloSettings lightMode=\"1\" other=\"x\"><Child/></GraveloSettings>"));
    ASSERT_TRUE (writeLightMode (file, false));
    xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("lightMode"), "0");
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getNumChildElements(), 0);
    EXPECT_EQ (readLightMode (file), false);
}

TEST_F (UiSettingsFile, AWriteThatCannotHappenReportsFailure)
{
    // A regular file where the folder should be stops the write even for root.
    ASSERT_TRUE (scratch.getChildFile ("Drovane").replaceWithText ("not a folder"));
    EXPECT_FALSE (writeLightMode (file, true));
    EXPECT_FALSE (file.exists());
}
