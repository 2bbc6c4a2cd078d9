#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// What the command line asked for.
struct Options
{
    enum class Mode
    {
        Play,         ///< window (or headless with --headless)
        Prefs,        ///< topple prefs ...
        ContentCheck, ///< topple content check
        Help,
        Version
    };
    Mode mode = Mode::Play;
    std::string dataDir;    ///< empty: the platform's per-user folder
    std::string contentDir; ///< empty: found next to the binary or in the source tree
    std::string scene;      ///< empty: the first scene
    std::string level;      ///< --level jungle/57: open that level in "Main" (app/LevelChoice.h)
    bool headless = false;
    bool fullscreen = false; ///< --fullscreen: the window starts filling the screen
    long frames = -1; ///< how many frames to run; -1 = until the window closes (needed with --headless)
    std::string scriptFile;
    std::string traceFile;
    bool fixedStep = false;             ///< --fixed-step: in a window too, every frame steps the game 1/60 s
    std::optional<long> frameTimesFrom; ///< --frame-times FIRST: time each frame's work from frame FIRST on
    std::optional<unsigned long long> seed;
    std::string ads;                    ///< --ads: the simulated ad network's fill; empty is "ok"
    std::optional<float> adLoadSeconds; ///< --ad-load-seconds: how long an ad takes to load
    /// --overview on|off: whether levels open with the look over the level; unset: on, except in
    /// scripted runs (their plays press from their first frames).
    std::optional<bool> overview;
    int width = 1280, height = 720;     ///< --size WxH: the window's size in points; headless, the screen's shape
    std::vector<std::string> prefsArgs; ///< after "prefs": list | get KEY | set KEY VALUE | clear
    std::string prefsType;              ///< "--int", "--float", "--string" or empty
};

/// Parses argv. On an error returns nothing and fills `error` with a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string HelpText();

} // namespace app
