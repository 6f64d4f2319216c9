// gravelo-icon SIZE OUT.png: writes the application icon as a square PNG.
#include "PedalIcon.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    // With the wrong argument count, or a SIZE that is not a number, size becomes 0, so the range
    // check catches every case.
    const int size = argc == 3 ? juce::String (argv[1]).getIntValue() : 0;
    if (size < 16 || size > 1024)
    {
        std::cerr << "usage: gravelo-icon SIZE OUT.png   (SIZE from 16 to 1024)" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInit;
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2])));
    // The file is deleted first so the PNG replaces it instead of being appended after old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // A write failure exits with 1, and bad arguments with 2.
    if (! out.openedOk() || ! png.writeImageToStream (drawPedalIcon (size), out))
    {
        std::cerr << "gravelo-icon: cannot write " << file.getFullPathName() << std::endl;
        return 1;
    }
    return 0;
}
