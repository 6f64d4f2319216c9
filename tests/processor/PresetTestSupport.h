#pragma once

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <ostream>

namespace juce
{
// Readable gtest messages for name lists.
inline void PrintTo (const StringArray& names, std::ostream* os)
{
    *os << "{ " << names.joinIntoString (", ") << " }";
}
} // namespace juce

namespace gravelo::test
{
inline float valueOf (VextromBassProcessor& proc, const char* id)
{
    auto* p = proc.apvts.getParameter (id);
    return p->convertFrom0to1 (p->getValue());
}

inline void setValue (VextromBassProcessor& proc, const char* id, float value)
{
    auto* p = proc.apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

inline juce::File appDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

inline juce::File presetsRoot() { return appDataFolder().getChildFile ("Audio/Presets"); }
inline juce::File presetFolder() { return presetsRoot().getChildFile ("Drovane/Gravelo"); }

// A file directly in folder. Not getChildFile(): that reads a leading '~' as a home folder.
inline juce::File fileIn (const juce::File& folder, const juce::String& name)
{
    return juce::File (folder.getFullPathName() + "/" + name);
}

inline void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

// Every test starts and ends without any preset folder in the scratch home.
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test program points HOME at a scratch folder: never touch a real home.
        ASSERT_TRUE (appDataFolder().getFullPathName().contains ("gravelo-test-home"));
        presetsRoot().deleteRecursively();
    }

    void TearDown() override { presetsRoot().deleteRecursively(); }
};
} // namespace gravelo::test
