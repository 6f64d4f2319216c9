/*
 * Entry point. It parses the arguments, skipping the program name, and exits with 2 on a parse
 * error. It prints help before JUCE is initialised. Otherwise it returns run's result as the exit
 * code.
 */
#include "render/Render.h"
#include "render/RenderOptions.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = gravelo::render::parseArguments (args);
    if (! parsed.options)
    {
        std::cerr << "gravelo-render: " << parsed.error << std::endl;
        return 2;
    }
    if (parsed.options->help)
    {
        std::cout << gravelo::render::usage();
        return 0;
    }

    // The parameter tree needs a message manager; nothing here needs a display.
    juce::ScopedJuceInitialiser_GUI juce;
    return gravelo::render::run (*parsed.options, std::cout, std::cerr);
}
