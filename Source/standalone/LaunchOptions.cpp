/*
 * Turns the standalone application's command-line arguments into LaunchOptions and supplies the
 * text --help prints. Parsing walks the arguments once, left to right, and stops at the first
 * argument that makes no sense. Its one-line message is left in the options' error field, and
 * nothing after that argument is read.
 */
#include "standalone/LaunchOptions.h"

namespace gravelo::standalone
{
LaunchOptions parseLaunchOptions (const juce::StringArray& arguments)
{
    LaunchOptions options;
    // The error test in the condition ends the loop at the first mistake: "--bogus --headless"
    // reports the unknown option and leaves headless false.
    for (int i = 0; i < arguments.size() && options.error.isEmpty(); ++i)
    {
        const auto& argument = arguments[i];
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--unmute-input")
            options.unmuteInput = true;
        else if (argument == "--preset" || argument.startsWith ("--preset="))
        {
            // Takes both "--preset=NAME" and "--preset NAME". In the second form the name is the
            // next argument, and ++i consumes it so it is never parsed as an option. A later
            // --preset replaces an earlier one.
            const bool inline_ = argument.containsChar ('=');
            if (! inline_ && i + 1 >= arguments.size())
                options.error = "--preset needs the name of a preset";
            else
                options.preset = inline_ ? argument.fromFirstOccurrenceOf ("=", false, false) : arguments[++i];
            // A name that is empty or only blanks, as in "--preset=", counts as missing. The
            // stored name itself is not trimmed.
            if (options.error.isEmpty() && options.preset.trim().isEmpty())
                options.error = "--preset needs the name of a preset";
        }
        else
            options.error = "unknown option \"" + argument + "\" (try --help)";
    }
    // With no arguments every flag stays false, and the preset and error stay empty.
    return options;
}

juce::String launchUsage()
{
    return "Usage: gravelo [--headless] [--preset NAME] [--unmute-input] [--help]\n"
           "\n"
           "The Gravelo bass preamp pedal. Without options it opens its window.\n"
           "\n"
           "  --headless       run without a window and without a display: the audio device and\n"
           "                   set-up the window saved (or the default one), MIDI control, a line\n"
           "                   for each preset change, and the tuner's note twice a second while\n"
           "                   it is on. SIGTERM, SIGINT or SIGHUP save and quit.\n"
           "  --preset NAME    start with this preset (a factory preset's or your own's name)\n"
           "  --unmute-input   hear the input from the start (the window mutes it on a first\n"
           "                   start, against feedback through a laptop's microphone)\n"
           "  --help, -h       print this and quit\n";
}
} // namespace gravelo::standalone
