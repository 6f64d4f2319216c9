/*
 * Turns the render tool's command-line words into an Options value or a one-line error, and builds
 * the help text. parseArguments reads the arguments once, left to right. Options that take a value
 * consume the next word. Numbers go through parseNumber, which accepts only a whole, finite
 * string. The first bad option ends parsing with a failure. After the loop, --help skips the
 * checks that --in and --out were given.
 */
#include "render/RenderOptions.h"

#include "dsp/NoteName.h"
#include "processor/Parameters.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace gravelo::render
{
namespace
{
// Whole-string number parsing: "7x", "", "nan" and "inf" are not numbers.
std::optional<double> parseNumber (const juce::String& text)
{
    // Trimming first lets " 7" pass, since strtod would skip leading blanks but leave trailing
    // ones unconsumed.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;
    const char* begin = trimmed.toRawUTF8();
    char* end = nullptr;
    // strtod reports overflow only through errno, so errno must be cleared before the call.
    errno = 0;
    const double value = std::strtod (begin, &end);
    // Each test rejects one case: nothing parsed ("x"), trailing text ("7x"), out of range
    // ("1e999"), or a parsed nan/inf.
    if (end == begin || *end != '\0' || errno == ERANGE || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

// An empty options value marks the result as failed; the message is the one line the caller
// prints.
ParseResult fail (const juce::String& message) { return { std::nullopt, message }; }
} // namespace

juce::String usage()
{
    return "usage: gravelo-render --in IN.wav --out OUT.wav [options]\n"
           "Runs a WAV file through the Gravelo pedal and writes a 2-channel 32-bit float WAV.\n"
           "\n"
           "  --in FILE             input audio (mono: mono in, stereo out; stereo: stereo in and out)\n"
           "  --out FILE            output WAV (optional with --pitch-track)\n"
           "  --block N             block size, 1..65536 (default 256)\n"
           "  --set ID=VALUE        set a parameter in its own units, e.g. --set ampDrive=7 (repeatable)\n"
           "  --bypass              bypass the pedal\n"
           "  --tuner-mute          switch the tuner on with muting (silent output)\n"
           "  --preset NAME|INDEX   select a factory preset (0..5 or its name)\n"
           "  --user-preset NAME    load a user preset from the user preset folder\n"
           "  --state FILE          restore a saved state block first\n"
           "  --save-state FILE     write the state block after all settings are applied\n"
           "  --midi FILE.mid       play a standard MIDI file's Program Changes, Bank Selects and the\n"
           "                        Control Changes mapped in --state's MIDI map at their times\n"
           "  --cab-ir FILE         load a cabinet impulse response (WAV, AIFF or FLAC, mono or stereo,\n"
           "                        at most 2 s); it plays in place of the built-in cab with cab=1\n"
           "  --list-presets        print the factory and user preset names\n"
           "  --pitch-track         print the tuner read-out every 33 ms as CSV on stdout\n"
           "  --tuner-reference HZ  the tuner's A4 for --pitch-track, 415..466 in whole hertz (default 440)\n"
           "  --help                show this help\n"
           "\n"
           "Parameters: "
        + params::allIds() + "\n";
}

ParseResult parseArguments (const juce::StringArray& args)
{
    Options o;
    bool haveIn = false, haveOut = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Reading the value advances i, so the loop resumes after the consumed word; at the last
        // argument it returns nothing and i stays put.
        auto value = [&]() -> std::optional<juce::String> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        auto needsValue = [&] { return fail ("option " + arg + " needs a value"); };

        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--bypass")
            o.bypass = true;
        else if (arg == "--tuner-mute")
            o.tunerMute = true;
        else if (arg == "--pitch-track")
            o.pitchTrack = true;
        else if (arg == "--list-presets")
            o.listPresets = true;
        else if (arg == "--in" || arg == "--out" || arg == "--state" || arg == "--save-state" || arg == "--midi" || arg == "--cab-ir")
        {
            // For these file options an empty word counts as missing. A repeated option keeps its
            // last value.
            auto v = value();
            if (! v || v->isEmpty())
                return needsValue();
            // Relative paths are resolved against the working directory when parsing, not when the
            // file is later opened.
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (*v);
            if (arg == "--in")
            {
                o.input = file;
                haveIn = true;
            }
            else if (arg == "--out")
            {
                o.output = file;
                haveOut = true;
            }
            else if (arg == "--state")
                o.stateIn = file;
            else if (arg == "--midi")
                o.midi = file;
            else if (arg == "--cab-ir")
                o.cabinetIr = file;
            else
                o.stateOut = file;
        }
        else if (arg == "--block")
        {
            auto v = value();
            if (! v)
                return needsValue();
            const auto n = parseNumber (*v);
            // The floor test accepts any text that denotes a whole number: "256.0" and "1e3" give
            // 256 and 1000, while "2.5", "0" and "65537" fail. An empty word reaches this message,
            // not "needs a value".
            if (! n || *n != std::floor (*n) || *n < 1 || *n > kMaxBlockSize)
                return fail ("block size must be a whole number from 1 to " + juce::String (kMaxBlockSize) + ", got '" + *v + "'");
            o.blockSize = (int) *n;
        }
        else if (arg == "--tuner-reference")
        {
            auto v = value();
            if (! v)
                return needsValue();
            const auto hz = parseNumber (*v);
            // The same whole-number rule applies here; the bounds come from the tuner's own
            // constants, not from literals in this file.
            if (! hz || *hz != std::floor (*hz) || *hz < vxb::kMinReferenceHz || *hz > vxb::kMaxReferenceHz)
                return fail ("the tuner reference must be a whole number of hertz from " + juce::String ((int) vxb::kMinReferenceHz) + " to "
                             + juce::String ((int) vxb::kMaxReferenceHz) + ", got '" + *v + "'");
            o.tunerReferenceHz = (float) *hz;
        }
        else if (arg == "--set")
        {
            auto v = value();
            if (! v)
                return needsValue();
            const int eq = v->indexOfChar ('=');
            // A result of -1 (no '=') and 0 ("=7", an empty ID) are both refused.
            if (eq <= 0)
                return fail ("--set expects ID=VALUE, got '" + *v + "'");
            // "ampDrive = 7" gives the ID "ampDrive"; the value " 7" is trimmed by parseNumber.
            const auto id = v->substring (0, eq).trim();
            if (params::find (id) == nullptr)
                return fail ("unknown parameter '" + id + "'");
            // Only finiteness is checked; the value is not checked against the parameter's range
            // here.
            const auto number = parseNumber (v->substring (eq + 1));
            if (! number)
                return fail ("value for " + id + " is not a number: '" + v->substring (eq + 1) + "'");
            // Repeated --set options accumulate in command-line order, so a later one for the same
            // ID comes after an earlier one.
            o.sets.emplace_back (id, (float) *number);
        }
        else if (arg == "--preset" || arg == "--user-preset")
        {
            auto v = value();
            // A value of only whitespace is refused, but a valid value is stored untrimmed.
            if (! v || v->trim().isEmpty())
                return needsValue();
            (arg == "--preset" ? o.factoryPreset : o.userPreset) = *v;
        }
        else
            return fail ("unknown option '" + arg + "' (see --help)");
    }

    // Help ends parsing without the --in/--out checks, but only when every option before it was
    // valid; "--help --bogus" still fails.
    if (o.help)
        return { o, {} };

    // Listing presets or saving state needs no audio. For example, "--list-presets" alone passes,
    // while "--list-presets --out x.wav" is treated as a render and fails for lack of --in.
    const bool onlyInfo = ! haveIn && ! haveOut && ! o.pitchTrack && (o.listPresets || o.stateOut != juce::File());
    if (! onlyInfo)
    {
        if (! haveIn)
            return fail ("missing --in (see --help)");
        // --pitch-track prints to stdout, so it may run without an output file.
        if (! haveOut && ! o.pitchTrack)
            return fail ("missing --out (see --help)");
    }
    return { o, {} };
}
} // namespace gravelo::render
