/*
 * Runs the content check as a command: it registers the engine's and the game's types, adds the
 * game's own checks, and only then lets CheckAll go through the folder. The problems come back as
 * a list, printed to standard output with a count.
 */
#include "app/ContentCheckCommand.h"
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameContentChecks.h"
#include "game/GameTypes.h"
#include "game/level/LevelArrangement.h"
#include <cstdio>

namespace app
{

int RunContentCheck(const std::string& contentDir)
{
    engine::Log::SetQuiet(true);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    game::AddUniqueLevelsCheck();
    std::vector<std::string> errors = engine::CheckAll(contentDir);
    for (const std::string& e : errors)
        std::printf("%s\n", e.c_str());
    // A single error prints "1 problem in", two print "2 problems in"; either way the exit status
    // is 1.
    if (!errors.empty())
    {
        std::printf("content check: %zu problem%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                    contentDir.c_str());
        return 1;
    }
    std::printf("content check: all content in %s passes\n", contentDir.c_str());
    return 0;
}

} // namespace app
