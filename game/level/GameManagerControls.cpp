/*
 * Handlers for the in-level controls, which touch nothing but MultiBallCanvas and the scene clock;
 * with no canvas set, the clock and scheduling calls still run.
 */
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/level/GameManager.h"

namespace game
{

void GameManager::PauseGame() {}

void GameManager::ResumeGame()
{
    GetScene().GetClock().SetTimeScale(1.0f);
}

void GameManager::MultiBallPanel()
{
    if (engine::SceneObject* canvas = MultiBallCanvas.Get())
        canvas->SetActive(true);
}

void GameManager::DeActivateMultiPanel()
{
    if (engine::SceneObject* canvas = MultiBallCanvas.Get())
        canvas->SetActive(false);
    // StartLevel is given as text, matching the operation name in GameManagerType.cpp.
    Invoke("StartLevel", 0.0f);
    GetScene().GetClock().SetTimeScale(1.0f);
}

void GameManager::ShowNative() {}

void GameManager::HideNative() {}

} // namespace game
