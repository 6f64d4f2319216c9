// gravelo-gallery OUTDIR: contact sheets of every drawn control, dark and light, at 1x and 2x.
#include "ContactSheet.h"

#include "gui/lookandfeel/Theme.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    // The file is deleted first because FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int run (const juce::String& outPath)
{
    const juce::File outDir (juce::File::getCurrentWorkingDirectory().getChildFile (outPath));

    // An existing directory is accepted. A plain file of that name, or a directory that cannot be
    // made, ends the run with 1.
    if (outDir.existsAsFile() || ! outDir.createDirectory())
    {
        std::cerr << "gravelo-gallery: cannot write into " << outDir.getFullPathName() << std::endl;
        return 1;
    }

    ContactSheet sheet;

    for (bool light : { false, true })
    {
        // The theme switch is global, so applyTheme must follow it before any snapshot. Dark comes
        // first, then light.
        gLightMode = light;
        sheet.applyTheme();

        for (int scale : { 1, 2 })
        {
            // At scale 2 the image doubles in each direction, from 940x1210 to 1880x2420.
            const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, (float) scale);
            const auto file = outDir.getChildFile (juce::String ("gallery-") + (light ? "light" : "dark") + "@"
                                                   + juce::String (scale) + "x.png");

            if (! writePng (image, file))
            {
                std::cerr << "gravelo-gallery: cannot write " << file.getFullPathName() << std::endl;
                return 1;
            }

            // Each written path goes to stdout, giving four lines on success.
            std::cout << file.getFullPathName() << std::endl;
        }
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Exactly one non-blank argument is required. Anything else prints usage and exits with 2.
    if (argc != 2 || juce::String (argv[1]).trim().isEmpty())
    {
        std::cerr << "usage: gravelo-gallery OUTDIR" << std::endl;
        return 2;
    }

    // JUCE's GUI setup must exist before any component is built or painted.
    juce::ScopedJuceInitialiser_GUI juceInit;
    return run (argv[1]);
}
