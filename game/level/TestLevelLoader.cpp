/*
 * Starts the sandbox on the saved level: OnCreate clamps the saved index to the levels at hand,
 * switches that level's object on and writes its number. It only reads the saved value.
 */
#include "game/level/TestLevelLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerPrefManager.h"
#include <algorithm>

namespace game
{

int TestLevelLoader::PickLevel(int saved, int count)
{
    // Of 5 levels, a saved 9 gives 4 and a saved -1 gives 0. The count is tested first because
    // std::clamp must not get an upper bound of -1 below 0.
    return count <= 0 ? 0 : std::clamp(saved, 0, count - 1);
}

void TestLevelLoader::OnCreate()
{
    int saved = PlayerPrefManager::GetLevel();
    int count = static_cast<int>(levels.size());
    if (count == 0)
    {
        engine::Log::Line("the sandbox has no level objects");
        return;
    }
    level = PickLevel(saved, count);
    if (level != saved)
        engine::Log::Line("saved level " + std::to_string(saved) + " is not in the sandbox's " +
                          std::to_string(count) + " levels; playing level " + std::to_string(level));
    if (engine::SceneObject* o = levels[static_cast<size_t>(level)].Get())
        o->SetActive(true);
    // The label counts from 1, the index from 0.
    if (levelText)
        levelText->SetText("Lvl : " + std::to_string(level + 1));
}

void TestLevelLoader::Reload()
{
    GetScene().GetHost().LoadScene("Test");
}

} // namespace game
