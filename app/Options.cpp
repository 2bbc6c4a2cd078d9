/*
 * Turns the command line into an Options value, or into one error message for the user.
 * ParseOptions walks the arguments once from left to right, checks each value as it is read and
 * stops at the first error. Rules that involve several options wait until the walk is over, so the
 * order in which those options were typed does not matter. The level is checked here but kept as
 * text, and the prefs words are checked for their number and command name only. The help text is a
 * separate literal that has to be kept in step with the parser by hand.
 */
#include "app/Options.h"
#include "app/LevelChoice.h"
#include "engine/core/Decimal.h"
#include "engine/device/SimulatedAdNetwork.h"
#include <charconv>
#include <cmath>

namespace app
{

namespace
{
// The whole string must be one decimal number: from_chars stops at the first character it cannot
// use, so 12x fails the end test, and an empty string or a leading plus sign gives an error code.
// A leading minus is accepted, so callers do their own range checks.
bool ParseLong(const std::string& s, long long& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

/// "WxH" with both sides whole numbers from 1 to 16384.
bool ParseSize(const std::string& s, int& width, int& height)
{
    // Splits at the first x: 1280x720 gives 1280 and 720, while 1280x720x2 leaves 720x2 for the
    // height, which is not a whole number and is refused.
    size_t x = s.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseLong(s.substr(0, x), w) || !ParseLong(s.substr(x + 1), h))
        return false;
    // The range is tested on the long long values, before the casts to int, so a huge number
    // cannot wrap into a valid size. The outputs are written only once both sides have passed.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}
} // namespace

std::string HelpText()
{
    // Adjacent literals join into one string, so each line needs its own newline. A new option
    // needs a line here as well as a branch in ParseOptions.
    return "Usage:\n"
           "  topple                          play in a window\n"
           "  topple --data-dir DIR           keep the progress store in DIR\n"
           "  topple --scene NAME             start in scene NAME (MainMenu, Main, Test)\n"
           "  topple --level CHAPTER/N        play level N of a chapter (jungle, breakable, chrismas)\n"
           "                                  at once, as if picked in the menu: jungle/57\n"
           "  topple --headless --frames N    run N frames without window or audio device\n"
           "  topple --frames N               in a window: quit after N frames\n"
           "         --size WxH               the window's size in points (default 1280x720); headless,\n"
           "                                  the screen's shape (e.g. 2340x1080 for a wide phone)\n"
           "         --fullscreen             start filling the screen (F11 or Alt+Enter toggles it)\n"
           "         --script FILE            timed input and control calls (docs/script-and-trace.md)\n"
           "         --trace FILE             one JSON object per line of what happened\n"
           "         --seed N                 seed of the game's random numbers\n"
           "         --fixed-step             in a window too, every frame steps the game 1/60 s, so a\n"
           "                                  script plays as it does headless\n"
           "         --frame-times FIRST      at the end print how long each frame's work took, from\n"
           "                                  frame FIRST on (median, mean, 95th percentile, max)\n"
           "         --ads ok|no-fill|fail-show|offline\n"
           "                                  how the simulated ad network answers (offline: no network)\n"
           "         --ad-load-seconds S      how long a simulated ad takes to load (default 1)\n"
           "         --overview on|off        levels open with a look over the level (default on,\n"
           "                                  off with --script)\n"
           "  topple prefs list|get KEY|set KEY VALUE [--int|--float|--string]|clear\n"
           "                                  the progress store of --data-dir\n"
           "  topple content check            check every content file, and that no two levels of\n"
           "                                  the game are the same arrangement\n"
           "  topple --content-dir DIR ...    use the content in DIR\n"
           "  topple --help | --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    // Records that --frames was given at all, whatever its number, for the --headless rule after
    // the loop.
    bool sawFrames = false;
    // Takes the argument after the option and moves the loop's own index onto it, so that the loop
    // does not read the value as an option next. It does not look at what it takes: in --trace
    // --headless the file name becomes --headless. At the end of the list it sets the error and
    // returns nothing.
    auto value = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size())
        {
            error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.mode = Options::Mode::Help;
        else if (a == "--version")
            o.mode = Options::Mode::Version;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--fixed-step")
            o.fixedStep = true;
        else if (a == "--level")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            // The parsed result is dropped and only the text is kept; the call is there to report
            // a bad level now, with its own message in error.
            if (!ParseLevelChoice(*v, error))
                return std::nullopt;
            o.level = *v;
        }
        else if (a == "--data-dir" || a == "--content-dir" || a == "--scene" || a == "--script" || a == "--trace")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            // In Options an empty string means the option was not given, so an explicit empty
            // value is refused rather than quietly treated as the default.
            if (v->empty())
            {
                error = a + " needs a non-empty value";
                return std::nullopt;
            }
            (a == "--data-dir" ? o.dataDir
             : a == "--content-dir" ? o.contentDir
             : a == "--scene"       ? o.scene
             : a == "--script"      ? o.scriptFile
                                    : o.traceFile) = *v;
        }
        else if (a == "--frame-times")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            long long n = 0;
            // Frames are counted from 1 here, so 0 is refused, unlike for --frames and --seed
            // below.
            if (!ParseLong(*v, n) || n < 1)
            {
                error = "--frame-times needs the first frame to time, 1 or more, not '" + *v + "'";
                return std::nullopt;
            }
            o.frameTimesFrom = static_cast<long>(n);
        }
        else if (a == "--frames" || a == "--seed")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            long long n = 0;
            if (!ParseLong(*v, n) || n < 0)
            {
                error = a + " needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = static_cast<long>(n), sawFrames = true;
            else
                o.seed = static_cast<unsigned long long>(n);
        }
        else if (a == "--ads")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            // Only tests that the word is a known one; the word itself is stored.
            if (!engine::ParseAdFill(*v))
            {
                error = "--ads takes ok, no-fill, fail-show or offline, not '" + *v + "'";
                return std::nullopt;
            }
            o.ads = *v;
        }
        else if (a == "--overview")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (*v != "on" && *v != "off")
            {
                error = "--overview takes on or off, not '" + *v + "'";
                return std::nullopt;
            }
            // Storing either word sets the optional, which keeps an explicit off apart from no
            // choice at all.
            o.overview = *v == "on";
        }
        else if (a == "--ad-load-seconds")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            float seconds = 0.0f;
            // The finite test is needed for a NaN, which would pass both range comparisons since
            // each of them is false for it.
            if (!engine::ParseDecimal(*v, seconds) || !std::isfinite(seconds) || seconds < 0.0f || seconds > 3600.0f)
            {
                error = "--ad-load-seconds needs seconds from 0 to 3600, not '" + *v + "'";
                return std::nullopt;
            }
            o.adLoadSeconds = seconds;
        }
        else if (a == "--size")
        {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (!ParseSize(*v, o.width, o.height))
            {
                error = "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '" + *v + "'";
                return std::nullopt;
            }
        }
        else if (a == "--int" || a == "--float" || a == "--string")
            o.prefsType = a;
        else if (a == "prefs" && o.mode == Options::Mode::Play)
        {
            // The command words count only while the mode is still Play, so a second one, or one
            // after --help, ends as an unknown option.
            o.mode = Options::Mode::Prefs;
            // Everything up to the next option belongs to the prefs command.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.prefsArgs.push_back(args[++i]);
        }
        else if (a == "content" && o.mode == Options::Mode::Play)
        {
            if (i + 1 < args.size() && args[i + 1] == "check")
            {
                // Steps over the word check, which the loop would otherwise report as unknown.
                ++i;
                o.mode = Options::Mode::ContentCheck;
            }
            else
            {
                error = "'content' takes 'check'";
                return std::nullopt;
            }
        }
        else
        {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.level.empty() && !o.scene.empty())
    {
        error = "--level opens the game scene: it does not go with --scene";
        return std::nullopt;
    }
    if (o.mode == Options::Mode::Play)
    {
        // A headless run has no window to close, so it needs a frame count to end. --frames 0
        // meets the rule, because the flag is tested and not the number.
        if (o.headless && !sawFrames)
        {
            error = "--headless needs --frames N";
            return std::nullopt;
        }
    }
    if (o.mode == Options::Mode::Prefs)
    {
        const auto& p = o.prefsArgs;
        // RunPrefsCommand indexes these words without checking them again, so this test is what
        // guarantees that a key follows get, and a key and a value follow set. The empty test
        // comes first because p[0] needs a word to exist.
        bool ok = !p.empty() && ((p[0] == "list" && p.size() == 1) || (p[0] == "get" && p.size() == 2) ||
                                 (p[0] == "set" && p.size() == 3) || (p[0] == "clear" && p.size() == 1));
        if (!ok)
        {
            error = "prefs takes: list | get KEY | set KEY VALUE | clear";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace app
