/*
 * Starts a chosen level in the scene "Test", passing the choice through the saved "Level" value.
 */
#include "game/menu/TestMenu.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"
#include "game/progress/PlayerPrefManager.h"
#include <string>

namespace game
{

void TestMenu::SelectLevel(int level)
{
    if (engine::SceneObject* loading = Loading.Get())
        loading->SetActive(true);
    // Saved before the load is requested, so "Level" already holds the choice for the new scene.
    PlayerPrefManager::SetLevel(level);
    engine::Log::Line("Level" + std::to_string(level));
    GetScene().GetDevice().ReportEvent(std::to_string(level) + " Level");
    GetScene().GetHost().LoadScene("Test");
}

} // namespace game
