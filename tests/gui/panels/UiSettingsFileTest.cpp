/*
 * Tests the settings file's readers and writers in a scratch folder. readLightMode and
 * readTunerReference give a value for any readable XML file and nullopt when the file is missing,
 * empty, a folder, cut off or too large. writeLightMode and writeTunerReference create the missing
 * folders and rewrite the whole file with only the two known attributes. Each writer keeps the
 * other setting as the file had it. Each test writes text straight to the file, then checks it
 * through the functions under test or through juce::parseXML.
 */
#include "gui/panels/UiSettingsFile.h"

#include "support/ScratchFolder.h"

using gravelo::ui::readLightMode;
using gravelo::ui::writeLightMode;

namespace
{
class UiSettingsFile : public testsupport::ScratchFolderTest
{
protected:
    // The file sits two folders below the scratch folder. The read tests create the parent first,
    // while the write tests rely on the writer to create it.
    juce::File file = scratch.getChildFile ("Drovane/Gravelo/settings.xml");
};
} // namespace

TEST_F (UiSettingsFile, ReadsLightModeFromAnyRootAndNothingFromUnusableFiles)
{
    const struct
    {
        const char* text;
        // nullopt means the file could not be read at all, whereas false is also the result for a
        // readable file with no usable attribute.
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

    // replaceWithText does not create missing folders, so the parent must exist before any case is
    // written.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (auto& c : cases)
    {
        // No Unicode header bytes are written, so each case is exactly the text shown.
        ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr));
        EXPECT_EQ (readLightMode (file), c.expected) << c.text;
    }

    // The size is one less than the array so the terminating null is not written. The upper-case T
    // also counts as true.
    const char withMark[] = "\xef\xbb\xbf<GraveloSettings lightMode=\"T\"/>";
    ASSERT_TRUE (file.replaceWithData (withMark, sizeof (withMark) - 1));
    EXPECT_EQ (readLightMode (file), true) << "byte-order mark";

    // A zero-length file that exists but holds no XML.
    ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
    EXPECT_EQ (readLightMode (file), std::nullopt) << "empty";

    file.deleteFile();
    EXPECT_EQ (readLightMode (file), std::nullopt) << "missing";

    // The path now names a directory, which the reader must treat like an unreadable file.
    ASSERT_TRUE (file.createDirectory());
    EXPECT_EQ (readLightMode (file), std::nullopt) << "a folder in the file's place";
}

TEST_F (UiSettingsFile, AnOversizedFileIsNotRead)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // This adds 70 × 1024 = 71680 spaces, so the well-formed file is only refused for its size.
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
    // Only lightMode is written, with no other attributes or child elements.
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getNumChildElements(), 0);

    // Anything else in the file is not kept.
    ASSERT_TRUE (file.replaceWithText ("<GraveloSettings lightMode=\"1\" other=\"x\"><Child/></GraveloSettings>"));
    // The extra attribute and the Child element are dropped, since the writer rebuilds the file
    // rather than editing it.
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
    // A regular file named like the first folder blocks folder creation, so the write returns
    // false and leaves no settings file.
    EXPECT_FALSE (writeLightMode (file, true));
    EXPECT_FALSE (file.exists());
}

TEST_F (UiSettingsFile, TheTunerReferenceIsAWholeNumberOfHertzWithinTheTunersRange)
{
    const struct
    {
        const char* text;
        // The cases show the accepted range is 415 to 466. Values outside it are clamped, while
        // non-integers, negatives, text and a missing attribute give 440. Only a file that cannot
        // be parsed gives nullopt.
        std::optional<int> expected;
    } cases[] = {
        { "<GraveloSettings lightMode=\"1\" tunerReference=\"442\"/>", 442 },
        { "<GraveloSettings tunerReference=\" 432 \"/>", 432 },
        { "<GraveloSettings lightMode=\"1\"/>", 440 }, // a file of before
        { "<GraveloSettings tunerReference=\"400\"/>", 415 },
        { "<GraveloSettings tunerReference=\"9999\"/>", 466 },
        { "<GraveloSettings tunerReference=\"441.5\"/>", 440 },
        { "<GraveloSettings tunerReference=\"-442\"/>", 440 },
        { "<GraveloSettings tunerReference=\"A\"/>", 440 },
        { "<GraveloSettings tunerReference=\"442", std::nullopt }, // cut off
    };

    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    for (auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr));
        EXPECT_EQ (gravelo::ui::readTunerReference (file), c.expected) << c.text;
    }

    file.deleteFile();
    EXPECT_EQ (gravelo::ui::readTunerReference (file), std::nullopt) << "missing";
}

TEST_F (UiSettingsFile, EachSettingIsWrittenWithTheOtherAsTheFileHadIt)
{
    using gravelo::ui::readTunerReference;
    using gravelo::ui::writeTunerReference;

    // A file holding only the reference reads as dark mode.
    ASSERT_TRUE (writeTunerReference (file, 442)) << "creates Drovane/Gravelo";
    EXPECT_EQ (readLightMode (file), false);
    EXPECT_EQ (readTunerReference (file), 442);

    ASSERT_TRUE (writeLightMode (file, true));
    EXPECT_EQ (readLightMode (file), true);
    EXPECT_EQ (readTunerReference (file), 442) << "the theme keeps the reference";

    ASSERT_TRUE (writeTunerReference (file, 500));
    // The write of 500 comes back as 466, the top of the range.
    EXPECT_EQ (readTunerReference (file), 466) << "kept within the range";
    EXPECT_EQ (readLightMode (file), true) << "the reference keeps the theme";

    // Back at 440 the file is as a theme-only file always was.
    ASSERT_TRUE (writeTunerReference (file, 440));
    // At 440 the tunerReference attribute is left out, so only lightMode remains.
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getStringAttribute ("lightMode"), "1");
}
