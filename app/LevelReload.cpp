/*
 * Loads the current scene again, on request or when the JSON file of the level in play changes on
 * disk. Step decides whether a reload is wanted, and Reload carries it out after a parse check.
 * The level's path is worked out afresh from the saved prefs at each look.
 */
#include "app/LevelReload.h"
#include "app/LevelChoice.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace app
{

namespace
{
constexpr const char* kGameScene = "Main";
} // namespace

std::string PlayedLevelFile()
{
    return SavedLevelChoice().File();
}

bool LevelReload::Step(engine::Engine& e, bool asked, double nowSeconds)
{
    if (asked)
        return Reload(e);
    // Only the game scene is watched; a request has already gone past these tests.
    if (!e.HasScene() || e.GetScene().GetName() != kGameScene || !m_watch.Due(nowSeconds))
        return false;
    if (!m_watch.Changed(m_content.GetFiles().GetDir() + "/" + PlayedLevelFile(), nowSeconds))
        return false;
    return Reload(e);
}

bool LevelReload::Reload(engine::Engine& e)
{
    if (!e.HasScene())
        return false;
    const std::string scene = e.GetScene().GetName();
    if (scene == kGameScene)
    {
        const std::string file = PlayedLevelFile();
        const engine::ContentFile& read = m_content.GetFiles().Read(file);
        // A file that exists but does not parse stops the reload; a missing one goes on to
        // LoadScene.
        if (read.found && !read.parsed)
        {
            engine::Log::Line(file + ": " + read.error + "; the level is not reloaded");
            // Read again at the next change, not served from memory.
            m_content.GetFiles().ForgetAllBut("templates");
            return false;
        }
    }
    engine::Log::Line("reloading " + scene);
    e.LoadScene(scene);
    return true;
}

} // namespace app
