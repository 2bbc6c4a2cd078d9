#include "game/menu/TestMenu.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/progress/PlayerPrefManager.h"
#include <string>

namespace game
{

void TestMenu::SelectLevel(int level)
{
    if (engine::SceneObject* loading = Loading.Get())
        loading->SetActive(true);
    PlayerPrefManager::SetLevel(level);
    engine::Log::Line("Level" + std::to_string(level));
    engine::Engine& e = engine::Engine::Current();
    e.GetDevice().ReportEvent(std::to_string(level) + " Level");
    e.LoadScene("Test");
}

} // namespace game
