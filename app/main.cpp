#include "app/ContentCheckCommand.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Paths.h"
#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
// On Android and iOS SDL starts the app and calls the game as SDL_main: this header renames main
// there, and in the shared library `main` (TOPPLE_SHARED_MAIN) on any platform.
#include <SDL_main.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // The game's helper threads (sprite rasterising, content parsing, sound loading, the store's
    // checkpoints) allocate in bursts. With one allocator arena for all, what they free serves the
    // main thread's allocations after them instead of staying resident in an arena of each thread
    // (about 1 MB less at the first frame, for a lock the threads now share).
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options)
    {
        std::fprintf(stderr, "topple: %s\n%s", error.c_str(), app::HelpText().c_str());
        return 2;
    }
    switch (options->mode)
    {
    case app::Options::Mode::Help:
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    case app::Options::Mode::Version:
        std::printf("topple %s\n", TOPPLE_VERSION);
        return 0;
    default:
        break;
    }

    std::string contentDir = app::FindContentDir(options->contentDir);
    // The two failures a phone can meet go to the platform's log, where its developer looks.
    if (contentDir.empty() && options->mode != app::Options::Mode::Prefs)
    {
        engine::Log::Line("topple: no content folder found" +
                          (options->contentDir.empty() ? std::string() : " at " + options->contentDir));
        return 1;
    }
    if (options->mode == app::Options::Mode::ContentCheck)
        return app::RunContentCheck(contentDir);

    std::string dataDir = options->dataDir.empty() ? app::DefaultDataDir() : options->dataDir;
    std::error_code ec;
    if (dataDir.empty() || (!std::filesystem::create_directories(dataDir, ec) && ec))
    {
        engine::Log::Line("topple: cannot use the data folder '" + dataDir + "'");
        return 1;
    }
    if (options->mode == app::Options::Mode::Prefs)
        return app::RunPrefsCommand(*options, dataDir);
    return app::RunGame(*options, contentDir, dataDir);
}
